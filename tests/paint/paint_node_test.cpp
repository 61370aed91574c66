// The paint tree: what the dirty pass reports after each kind of change, and
// what the draw pass puts where.
#include <gtest/gtest.h>

#include "paint_fixture.h"

namespace {

// Builds small trees of solid-coloured nodes under a 200 by 100 root and checks both passes over
// them. Pass() runs the dirty pass, which reports the changed areas and uses the changes up; At()
// clears the image, draws the whole tree and reads one pixel. Most tests therefore run one Pass to
// settle the tree, make a change, and look at what the next Pass reports. Nodes on the stack are
// declared after the root and leave it before it is destroyed; those made with new are deleted by
// their parent unless a test does it.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

class PaintNodeTest : public testing::Test {
 protected:
  PaintNodeTest() {
    Rect r{0, 0, 200, 100};
    root.SetRect(&r);
    image.Create(200, -100);
  }
  // Runs a pass and returns what it reported.
  std::vector<Rect> Pass(bool call_update = true) {
    RecordingSink sink;
    last_result = root.CollectDirty(sink, call_update);
    return sink.rects;
  }
  uint32_t At(int x, int y) {
    // The negative height makes the image top-down, so top_row is the start of the pixel block.
    // The 100 must match the height given to Create.
    std::memset(image.top_row, 0, static_cast<size_t>(image.Stride()) * 100);
    root.DrawInto(image, 0, 0, nullptr);
    return PixelOf(image, x, y);
  }
  PaintNode root;
  DibImage image{32};
  int last_result = 0;
};

TEST_F(PaintNodeTest, MovingReportsTheOldAndTheNewAreaOnce) {
  SolidNode node(&root, {0, 0, 20, 10}, kRed);
  node.SetPos(10, 10);
  Pass();
  node.SetPos(50, 30);
  EXPECT_EQ(Pass(), (std::vector<Rect>{{10, 10, 30, 20}, {50, 30, 70, 40}}));
  EXPECT_EQ(Pass(), std::vector<Rect>{});
  EXPECT_EQ(last_result, 0);
}

TEST_F(PaintNodeTest, HidingReportsTheOldAreaOnceAndSkipsTheSubtree) {
  SolidNode node(&root, {0, 0, 20, 10}, kRed);
  SolidNode* inner = new SolidNode(&node, {0, 0, 5, 5}, kGreen);
  node.SetPos(10, 10);
  Pass();
  node.SetVisible(0);
  EXPECT_EQ(Pass(), (std::vector<Rect>{{10, 10, 30, 20}}));
  int updates = inner->updates;
  // The area was reported when the node was hidden, so a second pass is silent, and the inner node
  // isn't updated either.
  EXPECT_EQ(Pass(), std::vector<Rect>{});
  EXPECT_EQ(inner->updates, updates);
  EXPECT_EQ(At(12, 12), 0u);
  node.SetVisible(1);
  std::vector<Rect> shown = Pass();
  ASSERT_FALSE(shown.empty());
  // Showing may report further rects, so just the last one is checked.
  EXPECT_EQ(shown.back(), (Rect{10, 10, 30, 20}));
  EXPECT_EQ(At(12, 12), kGreen);
}

TEST_F(PaintNodeTest, ClippingAndNonClippingParents) {
  for (bool clip : {true, false}) {
    SCOPED_TRACE(clip);
    // On screen the parent covers 10 to 60 both ways, and the child runs from 30,30 to 130,90. So
    // 59,59 lies in both, while 65,65 and 129,89 lie in the child alone.
    SolidNode parent(&root, {0, 0, 50, 50}, kBlue);
    parent.SetPos(10, 10);
    parent.SetClipChildren(clip);
    SolidNode* child = new SolidNode(&parent, {0, 0, 100, 60}, kRed);
    child->SetPos(20, 20);
    Pass();
    EXPECT_EQ(At(35, 35), kRed);
    EXPECT_EQ(At(59, 59), kRed);
    EXPECT_EQ(At(65, 65), clip ? 0u : kRed);
    EXPECT_EQ(At(129, 89), clip ? 0u : kRed);
    child->SetPos(21, 20);
    std::vector<Rect> moved = Pass();
    ASSERT_FALSE(moved.empty());
    // The old area: cut to the parent only when the parent clips.
    EXPECT_EQ(moved.front(), (clip ? Rect{30, 30, 60, 60} : Rect{30, 30, 130, 90}));
  }
}

TEST_F(PaintNodeTest, ZOrderDecidesWhatIsOnTopAndEqualZKeepsInsertionOrder) {
  SolidNode a(&root, {0, 0, 10, 10}, kRed);
  SolidNode b(&root, {0, 0, 10, 10}, kGreen);
  SolidNode c(&root, {0, 0, 10, 10}, kBlue);
  Pass();
  EXPECT_EQ(At(5, 5), kBlue);  // all z 0: the last added is on top
  a.SetZ(2);
  Pass();
  EXPECT_EQ(At(5, 5), kRed);
  a.SetZ(0);
  b.SetZ(1);
  Pass();
  EXPECT_EQ(At(5, 5), kGreen);
  b.SetZ(0);
  Pass();
  EXPECT_EQ(At(5, 5), kBlue);  // equal again: a, b, c as inserted
}

TEST_F(PaintNodeTest, SettersThatChangeNothingMarkNothing) {
  SolidNode a(&root, {0, 0, 10, 10}, kRed);
  // The root has no siblings to be sorted among: its z stays 0.
  EXPECT_EQ(root.SetZ(5), 0);
  EXPECT_EQ(root.Z(), 0);
  a.SetZ(3);
  Pass();
  EXPECT_EQ(a.SetZ(3), 3);
  a.SetPos(0, 0);
  a.SetOrigin(0, 0);
  a.SetVisible(1);
  EXPECT_EQ(a.ChangeFlags(), 0u);
  EXPECT_EQ(Pass(), std::vector<Rect>{});
}

TEST_F(PaintNodeTest, InvalidationIsKeptInsideTheRect) {
  SolidNode a(&root, {0, 0, 50, 50}, kRed);
  a.SetPos(10, 10);
  Pass();
  // Cut to the node's 50 by 50 this is 40 to 50, and with the position added 50 to 60.
  Rect r{40, 40, 80, 80};
  a.Invalidate(&r);
  EXPECT_EQ(Pass(), (std::vector<Rect>{{50, 50, 60, 60}}));
  // Right is less than left, and SetRect stores such a rect as an empty one.
  Rect neg{10, 10, 5, 20};
  a.SetRect(&neg);
  EXPECT_EQ(a.GetRect(), Rect{});
}

TEST_F(PaintNodeTest, RemovingAChildRepaintsWhereItWasDrawn) {
  SolidNode* a = new SolidNode(&root, {0, 0, 30, 20}, kRed);
  a->SetPos(190, 95);  // partly outside the root: drawn is the visible part
  Pass();
  // The node is gone by the next pass, so the area it was last drawn in has to outlive it.
  delete a;
  EXPECT_EQ(Pass(), (std::vector<Rect>{{190, 95, 200, 100}}));
  EXPECT_TRUE(root.Children().empty());
}

TEST_F(PaintNodeTest, SetParentRefusesCyclesAndNullDetaches) {
  PaintNode* a = new PaintNode(&root);
  PaintNode* b = new PaintNode(a);
  // b is a child of a, so this would close a loop. A refusal returns null and changes nothing,
  // while a successful move returns the former parent.
  EXPECT_EQ(a->SetParent(b), nullptr);
  EXPECT_EQ(a->SetParent(a), nullptr);
  EXPECT_EQ(a->Parent(), &root);
  EXPECT_EQ(b->SetParent(&root), a);
  EXPECT_EQ(b->Parent(), &root);
  EXPECT_EQ(b->SetParent(nullptr), &root);
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(root.Children().size(), 1u);
  // After the detach no parent deletes b, so the test must.
  delete b;
}

TEST_F(PaintNodeTest, DestructionDeletesOwnedChildrenAndDetachesTheOthers) {
  PaintNode kept;
  // A parent deletes the children it owns, and this one lives on the stack, so the ownership is
  // turned off before it joins the group.
  kept.SetOwnedByParent(false);
  {
    PaintNode* group = new PaintNode(&root);
    new PaintNode(group);
    kept.SetParent(group);
    delete group;
  }
  EXPECT_EQ(kept.Parent(), nullptr);
  EXPECT_TRUE(root.Children().empty());
}

TEST_F(PaintNodeTest, OriginAndRectOffsetsPlaceTheNode) {
  SolidNode a(&root, {5, 5, 15, 15}, kRed);  // its rect's top-left lands at its position
  a.SetPos(20, 30);
  a.SetOrigin(1, 2);
  Pass();
  EXPECT_EQ(At(21, 32), kRed);
  EXPECT_EQ(At(30, 41), kRed);
  EXPECT_EQ(At(31, 42), 0u);
  EXPECT_EQ(At(20, 31), 0u);
}

TEST_F(PaintNodeTest, DrawIntoPlacesTheScreenRectAtTheGivenPoint) {
  SolidNode a(&root, {0, 0, 10, 10}, kGreen);
  a.SetPos(100, 50);
  std::memset(image.top_row, 0, static_cast<size_t>(image.Stride()) * 100);
  Rect area{96, 48, 128, 56};
  root.DrawInto(image, 3, 1, &area);
  // Screen point 96,48 lands at 3,1, so the node at 100,50 starts 4 right and 2 down from there.
  // The area is 8 rows high, which cuts the 10-row node after its sixth row.
  EXPECT_EQ(PixelOf(image, 3 + 4, 1 + 2), kGreen);
  EXPECT_EQ(PixelOf(image, 3 + 3, 1 + 2), 0u);
  EXPECT_EQ(PixelOf(image, 3 + 4, 1 + 7), kGreen);
  EXPECT_EQ(PixelOf(image, 3 + 4, 1 + 8), 0u);  // below the rect
  // Drawing shifts the image's origin and clip for the nodes, and both must be back afterwards for
  // the next user of the image.
  EXPECT_EQ(image.Origin(), (Point{0, 0}));
  EXPECT_EQ(image.Clip(), (Rect{0, 0, 200, 100}));
}

}  // namespace
