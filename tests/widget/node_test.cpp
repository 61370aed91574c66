// The widget tree: child rings, messages, show and hide, close and delete orders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "widget/container.h"

namespace {

// Nodes that write what happens to them into one shared log let these tests compare whole
// sequences of calls, not just end states. Logged wraps a node type, records a call and then hands
// it to the base, so the behaviour under test stays that of the base. The log also collects
// entries while a tree is being built, so tests that check an exact sequence clear it first. The
// cases cover ring order, focus, routing, and the order in which closing reaches children and
// parents.
std::vector<std::string> g_log;

// Logs messages 1 and 2, SetFlags calls, updates and destruction.
template <typename Base>
class Logged : public Base {
 public:
  explicit Logged(std::string name) : name_(std::move(name)) {}
  // This body runs before the base destructor, so the entry comes ahead of whatever the base then
  // does to the ring and the children.
  ~Logged() override { g_log.push_back(name_ + " ~"); }
  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override {
    if (message == kMsgAttached || message == kMsgClosing) g_log.push_back(name_ + " " + std::to_string(message));
    return Base::OnMessage(message, a, b);
  }
  void SetFlags(uint16_t mask, int on) override {
    g_log.push_back(name_ + " flags " + std::to_string(mask) + (on ? " on" : " off"));
    Base::SetFlags(mask, on);
  }
  void Update() override {
    g_log.push_back(name_ + " update");
    // The hook runs while the parent is still walking its children, which lets a test change the
    // ring in the middle of an update.
    if (on_update) on_update();
    Base::Update();
  }
  const std::string& Name() const { return name_; }
  void (*on_update)() = nullptr;

 private:
  std::string name_;
};
using LNode = Logged<Node>;
using LContainer = Logged<Container>;

// Walks by NextSibling, which gives null after the last child even though the children form a
// ring. The cast to a reference throws std::bad_cast for a child that is not an LNode, so a parent
// holding an LContainer cannot be listed this way.
std::string Order(const Container& c) {
  std::string s;
  for (Node* n = c.FirstChild(); n; n = n->NextSibling()) s += dynamic_cast<LNode&>(*n).Name();
  return s;
}

class NodeTest : public testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
};

TEST_F(NodeTest, RingInsertAndRemoveTable) {
  struct Case {
    const char* ops;  // a letter adds it; "X<Y" inserts X before Y; "-X" removes X
    const char* order;
    const char* last;
  };
  const Case cases[] = {
      {"A B C", "ABC", "C"},  {"A B C D<A", "DABC", "C"}, {"A B C D<B", "ADBC", "C"},
      {"A -A", "", ""},       {"A B C -C", "AB", "B"},    {"A B C -A", "BC", "C"},
      {"A B C -B", "AC", "C"}, {"A B C -B B", "ACB", "B"}, {"A B -A -B A", "A", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops);
    // Declared before the nodes, so the nodes are destroyed first, while their parent still
    // exists.
    LContainer parent("P");
    std::vector<std::unique_ptr<LNode>> nodes;
    for (char ch : std::string("ABCD")) nodes.push_back(std::make_unique<LNode>(std::string(1, ch)));
    auto get = [&](char ch) { return nodes[ch - 'A'].get(); };
    std::string ops = c.ops;
    // In "A B C D<A" the loop adds A, B and C; at D it sees the '<', inserts D before A and skips
    // two more characters, giving DABC with C still last.
    for (size_t i = 0; i < ops.size(); ++i) {
      if (ops[i] == ' ') continue;
      if (ops[i] == '-') {
        parent.RemoveChild(get(ops[++i]));
      } else if (i + 2 < ops.size() && ops[i + 1] == '<') {
        parent.InsertChild(get(ops[i]), get(ops[i + 2]));
        i += 2;
      } else {
        parent.AddChild(get(ops[i]));
      }
    }
    EXPECT_EQ(Order(parent), c.order);
    std::string last = parent.LastChild() ? dynamic_cast<LNode&>(*parent.LastChild()).Name() : "";
    EXPECT_EQ(last, c.last);
    // Nodes that were removed, and those never added, such as D in "A B C", must have no link into
    // a ring.
    for (auto& n : nodes)
      if (n->Parent() != &parent) {
        EXPECT_EQ(n->Next(), nullptr);
      }
  }
}

TEST_F(NodeTest, SiblingQueries) {
  LContainer parent("P");
  LNode a("A"), b("B"), c("C");
  for (Node* n : {&a, &b, &c}) parent.AddChild(n);
  EXPECT_EQ(a.PrevSibling(), nullptr);
  EXPECT_EQ(b.PrevSibling(), &a);
  EXPECT_EQ(c.NextSibling(), nullptr);
  // PrevSibling stops at the first child, while RingPredecessor wraps around, so for a it gives
  // the last child.
  EXPECT_EQ(a.RingPredecessor(), &c);
  LNode alone("Z");
  EXPECT_EQ(alone.NextSibling(), nullptr);
}

TEST_F(NodeTest, CountMessageVisitsTheWholeTree) {
  Container root;
  Node a;
  Container b;
  Node b1, b2, b3;
  root.AddChild(&a);
  root.AddChild(&b);
  for (Node* n : {&b1, &b2, &b3}) b.AddChild(n);
  int32_t count = 0;
  root.OnMessage(kMsgCount, reinterpret_cast<intptr_t>(&count), 0);
  // Each node adds one through the pointer in the first argument, the root included: root, a and b
  // make 3, and b1 to b3 make 6.
  EXPECT_EQ(count, 6);
}

TEST_F(NodeTest, ShowAndHideCallSetFlagsOnlyOnAChange) {
  LNode n("N");
  // A new node is already visible, so this Show changes nothing and must not reach SetFlags; the
  // second Hide is dropped in the same way.
  n.Show();
  EXPECT_TRUE(g_log.empty());
  n.Hide();
  n.Hide();
  n.Show();
  EXPECT_EQ(g_log, (std::vector<std::string>{"N flags 1 off", "N flags 1 on"}));
}

TEST_F(NodeTest, CloseOnANestedTreeHidesThenDeletesChildrenBeforeTheirParent) {
  // These nodes are made with new because Delete frees the node and its children. The container
  // top stays on the stack and only shows that the root leaves its parent's ring.
  auto* root = new LContainer("R");
  auto* a = new LNode("a");
  auto* b = new LContainer("b");
  root->AddChild(a);
  root->AddChild(b);
  b->AddChild(new LNode("b1"));
  b->AddChild(new LNode("b2"));
  Container top;
  top.AddChild(root);
  g_log.clear();
  root->Delete();
  EXPECT_EQ(g_log, (std::vector<std::string>{
                       "b flags 1 off", "a flags 1 off",    // the root hides its children, last first
                       "b2 flags 1 off", "b1 flags 1 off",  // b does the same
                       "b2 2", "b2 ~", "b1 2", "b1 ~",      // then deletes them, last first
                       "b 2", "b ~", "a 2", "a ~",          // the root deletes its children
                       "R 2", "R flags 1 off", "R ~"}));    // and closes itself
  EXPECT_EQ(top.LastChild(), nullptr);
}

TEST_F(NodeTest, DestroyingAnAttachedNodeLeavesTheRing) {
  LContainer parent("P");
  LNode a("A"), c("C");
  parent.AddChild(&a);
  {
    // B is destroyed at the end of this scope while attached between A and C, so its destructor
    // has to join A to C.
    LNode b("B");
    parent.AddChild(&b);
    parent.AddChild(&c);
  }
  EXPECT_EQ(Order(parent), "AC");
  // The orphan lives on the stack and outlives inner, so destroying the container must detach the
  // child without freeing it.
  LNode orphan("O");
  auto* inner = new LContainer("I");
  inner->AddChild(&orphan);
  parent.AddChild(inner);
  delete inner;  // its child is orphaned, not left pointing at it
  EXPECT_EQ(orphan.Parent(), nullptr);
  EXPECT_EQ(orphan.Next(), nullptr);
  EXPECT_EQ(Order(parent), "AC");
}

TEST_F(NodeTest, RemovingTheFocusedChildHandsTheFocusOn) {
  LContainer parent("P");
  LNode a("A"), b("B");
  parent.AddChild(&a);
  parent.AddChild(&b);
  parent.SetFocus(&a);
  EXPECT_TRUE(a.Flags() & kNodeFocused);
  // The focus passes to a remaining child, and becomes null once the last one is removed.
  parent.RemoveChild(&a);
  EXPECT_EQ(parent.Focus(), &b);
  parent.RemoveChild(&b);
  EXPECT_EQ(parent.Focus(), nullptr);
}

TEST_F(NodeTest, UpdateSurvivesAChildThatDestroysItsSuccessor) {
  // Static because on_update is a plain function pointer, and a lambda that captures cannot
  // convert to one.
  static LNode* victim;
  LContainer parent("P");
  LNode a("A");
  victim = new LNode("B");
  LNode c("C");
  parent.AddChild(&a);
  parent.AddChild(victim);
  parent.AddChild(&c);
  a.on_update = [] { victim->Delete(); };
  g_log.clear();
  parent.Update();
  // C is absent from this pass: when B, the next child, disappears during A's update, the walk
  // ends there. C gets its turn in the following pass.
  EXPECT_EQ(g_log, (std::vector<std::string>{"P update", "A update", "B 2", "B flags 1 off", "B ~"}));
  a.on_update = nullptr;
  g_log.clear();
  parent.Update();
  EXPECT_EQ(g_log, (std::vector<std::string>{"P update", "A update", "C update"}));
}

TEST_F(NodeTest, RouteModes) {
  struct Counter : Node {
    int seen = 0;
    int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override {
      ++seen;
      return Node::OnMessage(message, a, b) + 1;
    }
  };
  Container parent;
  Counter a, b;
  parent.AddChild(&a);
  parent.AddChild(&b);
  EXPECT_EQ(parent.Route(1, 99, 0, 0), 1);  // no focus
  EXPECT_EQ(parent.Route(2, 99, 0, 0), 2);  // the first child answers
  EXPECT_EQ(a.seen, 2);                      // attached, then routed
  // Attaching gave a and b one message each and mode 2 gave a another, 3 so far; a sum of 5 means
  // mode 3 delivers exactly two more.
  EXPECT_EQ(parent.Route(3, 99, 0, 0), 1);
  EXPECT_EQ(a.seen + b.seen, 5);
  EXPECT_EQ(a.Route(4, 99, 0, 0), 1);
  EXPECT_EQ(a.seen, 3);
}

}  // namespace
