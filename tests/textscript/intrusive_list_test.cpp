// The intrusive lists and the first-member chains.
#include "textscript/intrusive_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

// A node that counts its deletions.
template <class Base>
struct Counted : Base {
  // A null counter means that deletions of this node are not counted. Otherwise the counter must
  // outlive the node, which writes to it on destruction.
  Counted(int id, int* deleted = nullptr) : id(id), deleted(deleted) {}
  ~Counted() override {
    if (deleted) ++*deleted;
  }
  int id;
  int* deleted;
};
using Plain = Counted<ListNode>;
using Checked = Counted<CheckedListNode>;

// The ids from head to tail, after checking that the tail-to-head walk,
// every owner and the count agree with them.
template <class Node, class List>
std::string Ids(const List& list) {
  // Ids are joined without separators, so nodes 1 and 2 read "12" and the tests keep to single
  // digits.
  std::string forward, backward;
  int32_t count = 0;
  for (Node* n = static_cast<Node*>(list.Head()); n; n = static_cast<Node*>(n->Next()), ++count) {
    forward += std::to_string(n->id);
    EXPECT_EQ(n->Owner(), &list);
    // The last node has no next one to look back from, so there the check is that the list's tail
    // is this node.
    EXPECT_EQ(n->Next() ? n->Next()->Prev() : list.Tail(), n);
  }
  for (Node* n = static_cast<Node*>(list.Tail()); n; n = static_cast<Node*>(n->Prev())) {
    backward.insert(0, std::to_string(n->id));
  }
  EXPECT_EQ(backward, forward);
  EXPECT_EQ(count, list.Count());
  return forward;
}

// Appends nodes with the ids of digits, deleted on deletion.
template <class Node, class List>
void Fill(List& list, const char* digits, int* deleted = nullptr) {
  // The list owns what is appended and deletes it, so the nodes are not deleted here.
  for (; *digits; ++digits) list.Append(new Node(*digits - '0', deleted));
}

template <class Node, class List>
void InsertChainOfThreeBeforeHead() {
  List list;
  Fill<Node>(list, "12");
  auto* a = new Node(7);
  auto* b = new Node(8);
  auto* c = new Node(9);
  a->SetChainNext(b);
  b->SetChainNext(c);
  // The chain goes in front of the given node, keeps its order, and its last node is returned.
  EXPECT_EQ(list.InsertChain(list.Head(), a), c);
  EXPECT_EQ(list.Head(), a);
  EXPECT_EQ((Ids<Node>(list)), "78912");
  // An empty chain changes nothing and returns null. A null position, as in the next call, puts
  // the chain at the tail.
  EXPECT_EQ(list.InsertChain(list.Head(), nullptr), nullptr);
  auto* last = list.InsertChain(nullptr, new Node(5));
  EXPECT_EQ(last, list.Tail());
  EXPECT_EQ((Ids<Node>(list)), "789125");
}

// A plain struct without base class or owner; the link is its first member, as the chain helpers
// expect.
struct ChainItem {
  ChainItem* Next = nullptr;
};

// The lambdas capture nothing, so they convert to plain function pointers and can share the table
// with the template functions.
const struct {
  const char* name;
  void (*run)();
} kCases[] = {
    {"a chain of three before the head", InsertChainOfThreeBeforeHead<Plain, NodeList>},
    {"a checked chain of three before the head", InsertChainOfThreeBeforeHead<Checked, CheckedNodeList>},
    {"checked unlink of a foreign node",
     [] {
       CheckedNodeList a, b;
       Fill<Checked>(a, "12");
       Fill<Checked>(b, "3");
       // The checked list refuses a node of another list by returning null, and both lists stay as
       // they were.
       EXPECT_EQ(a.Unlink(b.Head()), nullptr);
       EXPECT_EQ(a.Unlink(nullptr), nullptr);
       EXPECT_EQ(Ids<Checked>(a), "12");
       EXPECT_EQ(Ids<Checked>(b), "3");
       // Unlinking hands the node to the caller, who has to delete it; the smart pointer does so
       // even if a later check fails.
       std::unique_ptr<CheckedListNode> own(a.Unlink(a.Head()));
       ASSERT_NE(own, nullptr);
       EXPECT_EQ(own->Owner(), nullptr);
       EXPECT_EQ(own->Next(), nullptr);
       EXPECT_EQ(Ids<Checked>(a), "2");
     }},
    {"Nth of one node and out of range",
     [] {
       CheckedNodeList one;
       Fill<Checked>(one, "4");
       EXPECT_EQ(one.Nth(-1), one.Head());
       EXPECT_EQ(one.Nth(0), one.Head());
       EXPECT_EQ(one.Nth(one.Count()), nullptr);
       EXPECT_EQ(one.Nth(-2), nullptr);
       CheckedNodeList five;
       Fill<Checked>(five, "01234");
       for (int32_t i = 0; i < 5; ++i) {
         EXPECT_EQ(static_cast<Checked*>(five.Nth(i))->id, i) << i;
         // Negative positions count from the tail: -1 is id 4, -2 is id 3, and -5 is the head.
         EXPECT_EQ(static_cast<Checked*>(five.Nth(-i - 1))->id, 4 - i) << i;
       }
       EXPECT_EQ(five.Nth(5), nullptr);
       EXPECT_EQ(five.Nth(-6), nullptr);
       // The extreme values guard the arithmetic, since INT32_MIN has no positive counterpart in
       // 32 bits.
       EXPECT_EQ(five.Nth(INT32_MIN), nullptr);
       EXPECT_EQ(five.Nth(INT32_MAX), nullptr);
     }},
    {"deleting a node unlinks it; deleting a list deletes its nodes",
     [] {
       int deleted = 0;
       auto* list = new NodeList;
       Fill<Plain>(*list, "123", &deleted);
       // Id 2 goes first and takes itself out of the list, so deleting the list adds only the two
       // that remain: 1 + 2 = 3. The checked list below brings the count to 5 in the same way.
       delete list->Head()->Next();
       EXPECT_EQ(deleted, 1);
       EXPECT_EQ(Ids<Plain>(*list), "13");
       delete list;
       EXPECT_EQ(deleted, 3);
       auto* checked = new CheckedNodeList;
       Fill<Checked>(*checked, "12", &deleted);
       delete checked->Tail();
       EXPECT_EQ(Ids<Checked>(*checked), "1");
       delete checked;
       EXPECT_EQ(deleted, 5);
     }},
    {"ChainAppend and ChainAt on an empty and a short chain",
     [] {
       ChainItem a, b, c;
       EXPECT_EQ(ChainAt<ChainItem>(nullptr, 0), nullptr);
       ChainItem* chain = ChainAppend<ChainItem>(nullptr, &a);
       EXPECT_EQ(chain, &a);
       // The head is returned: the new item for an empty chain, otherwise the old head, however
       // long the chain is.
       EXPECT_EQ(ChainAppend(chain, &b), &a);
       EXPECT_EQ(ChainAppend(chain, &c), &a);
       EXPECT_EQ(ChainAt(chain, 0), &a);
       EXPECT_EQ(ChainAt(chain, 1), &b);
       EXPECT_EQ(ChainAt(chain, 2), &c);
       EXPECT_EQ(ChainAt(chain, 3), nullptr);
     }},
};

TEST(IntrusiveList, Cases) {
  for (const auto& c : kCases) {
    // Names the failing case. An ASSERT inside a case leaves only that case, so the following ones
    // still run.
    SCOPED_TRACE(c.name);
    c.run();
  }
}

#ifndef NDEBUG
// Built only with assertions on. The call runs in a child process, so the lists here stay intact,
// and the empty pattern accepts any output.
TEST(IntrusiveListDeathTest, TrustingUnlinkOfAForeignNodeIsACallerError) {
  NodeList a, b;
  Fill<Plain>(a, "1");
  Fill<Plain>(b, "2");
  EXPECT_DEATH(a.Unlink(b.Head()), "");
}
#endif

}  // namespace
