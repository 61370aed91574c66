// The interpreter's wait for an armed action through the real frame pump:
// the task is updated once a frame, a held skip key reaches it, and it is
// freed when it finishes or when a request unwinds the run.
#include <gtest/gtest.h>

#include <memory>

#include "script/run/action_wait_loop.h"
#include "tests/support/shell_fixture.h"
#include "tests/textscript/script_test_support.h"
#include "textscript/action_wait.h"
#include "textscript/interpreter_reset.h"
#include "textscript/opcode.h"
#include "textscript/script_state.h"
#include "textscript/script_state_group.h"
#include "widget/act.h"

namespace {

struct ActionLog {
  int updates = 0;
  int skips = 0;
  int frames_at_skip = 0;
  bool destroyed = false;
};

// Finishes after four updates, or at the first skip.
int32_t CountingAction(ACT* act, int32_t message, intptr_t, intptr_t) {
  auto* log = reinterpret_cast<ActionLog*>(act->user);
  if (message == kActBeforeChildren && ++log->updates == 4) act->status = kActFinished;
  if (message == kActSkip) {
    ++log->skips;
    log->frames_at_skip = log->updates;
    act->status = kActFinished;
  }
  if (message == kActDestroyed) log->destroyed = true;
  return 0;
}

// DOF arms a counting action; with a request set, the next frame unwinds the run.
class ArmingGroup : public ScriptStateGroup {
 public:
  std::unique_ptr<ScriptState> CreateState() override;
  ActionLog log;
  ACT* armed = nullptr;
};

class ArmingState : public ScriptState {
 public:
  using ScriptState::ScriptState;
  ScriptState* Execute() override {
    auto* group = static_cast<ArmingGroup*>(Owner());
    if (Opcode == kOpDof) group->ActiveAction = group->armed = MakeACT(CountingAction, reinterpret_cast<intptr_t>(&group->log));
    return ScriptState::Execute();
  }
};

std::unique_ptr<ScriptState> ArmingGroup::CreateState() { return std::make_unique<ArmingState>(this); }

class ActionWaitTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetInterpreterState();
    InitActs();
    InstallActionWait();
    ASSERT_EQ(CompileInto(group, ".DOF\n"), "");
  }
  void TearDown() override {
    SetActionWaitHooks({});
    ShutdownActs();
    ResetInterpreterState();
    ShellTest::TearDown();
  }
  ArmingGroup group;
};

TEST_F(ActionWaitTest, TheActionIsUpdatedOnceAFrameUntilItFinishes) {
  int frames = 0;
  Hooks().frame.RunActLevels = [&](int32_t from, int32_t) { frames += from == 0; };
  EXPECT_EQ(group.Run(-1), 0);
  EXPECT_EQ(group.log.updates, 4);
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(group.log.skips, 0);
  EXPECT_TRUE(group.log.destroyed);
  EXPECT_EQ(group.ActiveAction, nullptr);
}

TEST_F(ActionWaitTest, EitherHeldSkipKeySkipsTheAction) {
  for (uint8_t key : {0x2A, 0x36}) {  // left and right Shift
    SCOPED_TRACE(int(key));
    group.log = {};
    window.KeyAt(window.Frame() + 1, key, true);
    window.KeyAt(window.Frame() + 4, key, false);
    EXPECT_EQ(group.Run(-1), 0);
    EXPECT_EQ(group.log.skips, 1);
    EXPECT_LT(group.log.frames_at_skip, 4);  // before it would have finished by itself
    EXPECT_TRUE(group.log.destroyed);
    Pump(3);
  }
}

TEST_F(ActionWaitTest, ARequestDuringTheWaitFreesTheAction) {
  Hooks().frame.RunActLevels = [](int32_t from, int32_t) {
    if (from == 0) RequestWord = 1;  // back to the title, taken at the next frame
  };
  EXPECT_EQ(group.Run(-1), 1);
  EXPECT_TRUE(group.log.destroyed);
  EXPECT_EQ(group.ActiveAction, nullptr);
}

}  // namespace
