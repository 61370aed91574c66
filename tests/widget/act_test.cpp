// The task tree: pool limits, update and destroy orders, and handlers that
// change the tree while a pass runs.
#include "widget/act.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/exception_handle.h"
#include "widget/act_internal.h"

namespace {

// Drives the task tree and compares what its handlers heard with exact expected lists. Tasks made
// with Record append their messages to one shared log, g_events, and Take hands the log over and
// leaves it empty. A typical test builds a tree, drops the set-up events with Take, acts, and
// compares what came after. g_action lets a test change the tree from inside a handler, while a
// pass is running. FreeRecords measures the pool, which shows whether tasks were given back. The
// fixture starts each test with InitActs, an empty log and no action.
struct Event {
  intptr_t task;  // the task's user word
  int32_t message;
  intptr_t a;     // the child's user word for message 3
  bool operator==(const Event&) const = default;
};

std::vector<Event> g_events;
// Optional per-message action, run after recording.
void (*g_action)(ACT* task, int32_t message) = nullptr;

// Logs first and acts last: the action may free this very task, so task must not be read after
// that call.
int32_t Record(ACT* task, int32_t message, intptr_t a, intptr_t) {
  // Only a detach passes a task in a, and its user word must still be readable at that moment.
  // Other messages log 0.
  intptr_t child = message == kActChildDetached ? reinterpret_cast<ACT*>(a)->user : 0;
  g_events.push_back({task->user, message, child});
  if (g_action) g_action(task, message);
  return 0;
}

class ActTest : public testing::Test {
 protected:
  void SetUp() override {
    InitActs();
    g_events.clear();
    g_action = nullptr;
  }
  void TearDown() override {
    // Cleared before the shutdown, so a message sent while tasks go away could be logged but could
    // not start a test's action.
    g_action = nullptr;
    ShutdownActs();
  }
  // Creation already sends a message, so each call adds an event to the log.
  ACT* Make(intptr_t user) { return MakeACT(Record, user); }
  // How many records MakeACT can still hand out.
  static int FreeRecords() {
    std::vector<ACT*> made;
    try {
      // The loop has no end of its own: the exception thrown by the used-up pool is the normal way
      // out. The null handler keeps these probes out of g_events.
      for (;;) made.push_back(MakeACT(nullptr, 0));
    } catch (const ExceptionHandle&) {
    }
    // Gives the probes back, so measuring does not use up the pool and can be repeated within a
    // test.
    for (ACT* t : made) FreeAct(t);
    return static_cast<int>(made.size());
  }
  std::vector<Event> Take() {
    std::vector<Event> e;
    e.swap(g_events);
    return e;
  }
};

TEST_F(ActTest, The113thMakeThrowsTheEmptyMemoryRecord) {
  // Uses up the pool with user words 0 to 111. These calls must all succeed, so that the throw can
  // only come from the next one.
  for (int i = 0; i < 112; ++i) ASSERT_NE(MakeACT(nullptr, i), nullptr);
  try {
    MakeACT(nullptr, 0);
    FAIL() << "no error record";
  } catch (const ExceptionHandle& e) {
    EXPECT_STREQ(e.Source, "act");
    EXPECT_EQ(e.Line, 224);
    EXPECT_STREQ(e.Message, "MakeACT: Empty Memory!!");
    EXPECT_EQ(e.Type, 0);
  }
}

TEST_F(ActTest, MakeSendsCreatedAndFreeReturnsTheRecord) {
  ACT* t = Make(7);
  EXPECT_EQ(Take(), (std::vector<Event>{{7, kActCreated, 0}}));
  EXPECT_EQ(t->flags, kActActive);
  EXPECT_EQ(t->status, 0);
  EXPECT_EQ(t->parent, nullptr);
  // t itself holds one of the 112 records.
  EXPECT_EQ(FreeRecords(), 111);
  FreeAct(t);
  EXPECT_EQ(FreeRecords(), 112);
}

TEST_F(ActTest, DestroyFreesChildrenFromTheLastBackwards) {
  ACT* parent = Make(10);
  // Attached in the order 1, 2, 3, which makes 3 the last child and so the first to be freed.
  for (intptr_t u : {1, 2, 3}) AttachAct(parent, Make(u));
  Take();
  FreeAct(parent);
  // For each child the parent hears the detach before the child hears its own end. The parent's
  // own destroy message comes after all of its children are gone.
  EXPECT_EQ(Take(), (std::vector<Event>{{10, kActChildDetached, 3},
                                        {3, kActDestroyed, 0},
                                        {10, kActChildDetached, 2},
                                        {2, kActDestroyed, 0},
                                        {10, kActChildDetached, 1},
                                        {1, kActDestroyed, 0},
                                        {10, kActDestroyed, 0}}));
  EXPECT_EQ(FreeRecords(), 112);
}

TEST_F(ActTest, UpdateSkipsInactiveSubtreesAndKeepsRingOrder) {
  ACT* parent = Make(10);
  ACT* a = Make(1);
  ACT* b = Make(2);
  ACT* c = Make(3);
  for (ACT* t : {a, b, c}) AttachAct(parent, t);
  AttachAct(b, Make(20));
  // b stays attached but is inactive. Its child 20 is still active itself, yet neither 2 nor 20
  // may show up in the list.
  b->flags &= ~kActActive;
  Take();
  UpdateAct(parent);
  EXPECT_EQ(Take(), (std::vector<Event>{{10, kActBeforeChildren, 0},
                                        {1, kActBeforeChildren, 0},
                                        {1, kActAfterChildren, 0},
                                        {3, kActBeforeChildren, 0},
                                        {3, kActAfterChildren, 0},
                                        {10, kActAfterChildren, 0}}));
}

TEST_F(ActTest, ATaskAppendedDuringThePassWaitsForTheNextFrame) {
  AttachActToLevel(4, Make(1));
  g_action = [](ACT* task, int32_t message) {
    // handlerData serves as a once-only mark. Without it task 1 would append one more task in
    // every pass, and the second list below would not match.
    if (task->user == 1 && message == kActBeforeChildren && !task->handlerData) {
      task->handlerData = 1;
      AttachActToLevel(4, MakeACT(Record, 2));
    }
  };
  Take();
  // Both ends of the range count, so (4, 4) runs level 4 alone. Task 2 is made and attached in the
  // middle of task 1's update but gets no update in this pass.
  RunActLevels(4, 4);
  EXPECT_EQ(Take(), (std::vector<Event>{{1, kActBeforeChildren, 0},
                                        {2, kActCreated, 0},
                                        {2, kActAttached, 0},
                                        {1, kActAfterChildren, 0}}));
  RunActLevels(4, 4);
  EXPECT_EQ(Take(), (std::vector<Event>{{1, kActBeforeChildren, 0},
                                        {1, kActAfterChildren, 0},
                                        {2, kActBeforeChildren, 0},
                                        {2, kActAfterChildren, 0}}));
}

// Handlers that free tasks the running pass still holds: the pass stops
// cleanly instead of walking into freed records (AddressSanitizer and the
// event lists would show it).
TEST_F(ActTest, AHandlerFreeingItsSuccessorOrTheLastChildStopsThePass) {
  struct Case {
    const char* name;
    intptr_t freed;  // user word of the task that task 1 frees
    std::vector<intptr_t> updated;
  };
  // Freeing 2 or 3 ends the pass after task 1, so in the "last child" case task 2 misses its
  // update although it is still attached. When task 1 frees itself, 2 and 3 still run.
  for (const Case& c : {Case{"successor", 2, {1}}, Case{"last child", 3, {1}}, Case{"itself", 1, {1, 2, 3}}}) {
    SCOPED_TRACE(c.name);
    ACT* parent = Make(10);
    ACT* kids[3];
    for (int i = 0; i < 3; ++i) AttachAct(parent, kids[i] = Make(i + 1));
    // Static because g_action is a plain function pointer: only a lambda without captures converts
    // to it, and such a lambda can still use a static.
    static ACT* victim;
    // User words start at 1 and indexes at 0: freed 2 picks kids[1].
    victim = kids[c.freed - 1];
    g_action = [](ACT* task, int32_t message) {
      if (task->user == 1 && message == kActBeforeChildren) FreeAct(victim);
    };
    Take();
    UpdateAct(parent);
    // victim now points to a freed record, so the action must not run again.
    g_action = nullptr;
    std::vector<intptr_t> updated;
    for (const Event& e : Take())
      if (e.message == kActBeforeChildren && e.task != 10) updated.push_back(e.task);
    EXPECT_EQ(updated, c.updated);
    // Takes the remaining children along, so the full count of 112 shows that no record was lost
    // or freed twice.
    FreeAct(parent);
    EXPECT_EQ(FreeRecords(), 112);
  }
}

TEST_F(ActTest, DetachOfANonChildAndAttachOfAnAttachedTask) {
  ACT* p1 = Make(10);
  ACT* p2 = Make(20);
  ACT* a = Make(1);
  ACT* b = Make(2);
  AttachAct(p1, a);
  AttachAct(p1, b);
  Take();
  DetachAct(p2, a);  // not p2's child: nothing happens
  DetachAct(p1, nullptr);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(a->parent, p1);

  AttachAct(p2, a);  // moves: p1 hears the detach first
  // The new parent p2 gets no message of its own.
  EXPECT_EQ(Take(), (std::vector<Event>{{10, kActChildDetached, 1}, {1, kActAttached, 0}}));
  EXPECT_EQ(p1->lastChild, b);
  // Siblings form a ring through next, so an only child points to itself.
  EXPECT_EQ(b->next, b);
  EXPECT_EQ(p2->lastChild, a);
  EXPECT_EQ(a->next, a);
}

TEST_F(ActTest, RunActLevelsRunsTheGivenRange) {
  for (int level = 0; level < kActLevelCount; ++level) AttachActToLevel(level, Make(level));
  Take();
  // An end of -1 means up to the last level: here levels 5 to 15, in rising order.
  RunActLevels(5, -1);
  std::vector<intptr_t> seen;
  for (const Event& e : Take())
    if (e.message == kActBeforeChildren) seen.push_back(e.task);
  EXPECT_EQ(seen, (std::vector<intptr_t>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  // A start above the end runs nothing.
  RunActLevels(3, 2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ActTest, SendActMessageReturnsTheHandlersAnswer) {
  ACT* t = MakeACT([](ACT*, int32_t message, intptr_t a, intptr_t b) -> int32_t {
    return message == 7 ? static_cast<int32_t>(a + b) : 0;
  }, 0);
  EXPECT_EQ(SendActMessage(t, 7, 40, 2), 42);
  ACT* silent = MakeACT(nullptr, 0);
  EXPECT_EQ(SendActMessage(silent, 7, 40, 2), 0);
}

TEST_F(ActTest, AnOwnedModalTaskIsFreedWhenTheWaitUnwinds) {
  auto wait_that_throws = [] {
    // The guard is a local of the lambda, so unwinding destroys it and frees the task before
    // EXPECT_THROW sees the exception.
    OwnedAct task(MakeACT(Record, 5));
    for (int frame = 0; !task.Finished(); ++frame) {
      UpdateAct(task.Get());
      // Record never sets a finished status, so this throw, after the third update, is the only
      // way out of the loop.
      if (frame == 2) throw ScriptException{kRequestTitle};
    }
  };
  EXPECT_THROW(wait_that_throws(), ScriptException);
  EXPECT_EQ(g_events.back(), (Event{5, kActDestroyed, 0}));
  EXPECT_EQ(FreeRecords(), 112);
}

}  // namespace
