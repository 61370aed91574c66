// Transform nodes: screen conversions, truncation, the matrix around painting.
#include <gtest/gtest.h>

#include <cstring>

#include "widget/transform_container.h"

namespace {

// These tests check how transform nodes place, paint and hit-test what lies below them. Positions
// are carried up through the parents and come out as whole screen pixels, while painting composes
// the transforms into one shared matrix that must be back at its old value afterwards. That matrix
// and the matrix stack are global, so the fixture resets both before each test to keep one test
// from affecting the next.
class TransformTest : public testing::Test {
 protected:
  void SetUp() override {
    InitMatrixStack(128);
    SharedCurrentMatrix() = Matrix4::Identity();
  }
  void TearDown() override { FreeMatrixStack(); }
};

TEST_F(TransformTest, NestedPositionsAddUp) {
  TransformContainer root, inner;
  TransformNode view;
  inner.SetPos(10, 20);
  view.SetPos(100, 50);
  root.AddChild(&inner);
  inner.AddChild(&view);
  Point p{5, 5};
  // The offsets of the view and of inner are added: 5 + 100 + 10 = 115 and 5 + 50 + 20 = 75.
  view.LocalToScreen(&p, 1);
  EXPECT_EQ(p, (Point{115, 75}));
  Rect r{0, 0, 10, 10};
  view.LocalToScreenRect(r);
  EXPECT_EQ(r, (Rect{110, 70, 120, 80}));
  Point origin{110, 70};
  view.ScreenToLocal(&origin, 1);
  EXPECT_EQ(origin, (Point{0, 0}));
  view.ScreenToLocalRect(r);
  EXPECT_EQ(r, (Rect{0, 0, 10, 10}));
}

TEST_F(TransformTest, FractionalPositionsTruncate) {
  TransformContainer root;
  TransformNode view;
  root.AddChild(&view);
  view.SetPos(10.7f, 3.2f);
  EXPECT_EQ(view.ScreenOrigin(), (Point{10, 3}));
  int moves = 0;
  Point last = view.ScreenOrigin();
  for (int frame = 1; frame <= 8; ++frame) {
    // x runs 10.5, 11.0, 11.5 and so on to 14.0; with the fraction cut, the origin moves only on
    // reaching 11, 12, 13 and 14.
    view.SetPos(10.0f + 0.5f * frame, 3.0f);
    Point now = view.ScreenOrigin();
    if (!(now == last)) ++moves;
    last = now;
  }
  EXPECT_EQ(moves, 4);  // one pixel every other frame
}

TEST_F(TransformTest, TheOwnAnglesScaleAndPivotDoNotMoveTheOrigin) {
  TransformContainer root;
  TransformNode view;
  root.AddChild(&view);
  view.SetPos(30, 40);
  // The pivot, scale and quarter turn apply to what lies inside the node, so its own origin must
  // stay where SetPos put it.
  view.SetPivot(7, 7, 0);
  view.SetScale(3, 3, 1);
  view.SetAnglesA(0, 0, 16384);
  view.SetTransformFlags(kTransformPivot | kTransformScale | kTransformAnglesA);
  EXPECT_EQ(view.ScreenOrigin(), (Point{30, 40}));
}

TEST_F(TransformTest, AScaledParentScalesTheChildsPlacement) {
  TransformContainer root, inner;
  TransformNode view;
  root.AddChild(&inner);
  inner.AddChild(&view);
  inner.SetPos(10, 10);
  inner.SetScale(2, 2, 1);
  view.SetPos(5, 6);
  // The parent's scale acts on the child's offset before the parent's position is added: 10 + 2 *
  // 5 = 20 and 10 + 2 * 6 = 22.
  EXPECT_EQ(view.ScreenOrigin(), (Point{20, 22}));
  inner.SetSize(100, 50);
  Rect r;
  inner.GetBoundingRect(r);
  // The size is scaled but the corner is not: 10 + 2 * 100 = 210 and 10 + 2 * 50 = 110.
  EXPECT_EQ(r, (Rect{10, 10, 210, 110}));
}

// Records the current matrix each child sees while its parent paints.
struct Probe : TransformNode {
  Matrix4 seen{};
  void Paint(DrawContext*) override {
    // This override does not call the base Paint, so it fetches the parent's transform itself
    // before reading current_. The copy keeps the values for checks made after painting has ended.
    FetchParentTransform();
    seen = *current_;
  }
};

TEST_F(TransformTest, PaintComposesAndRestoresTheSharedMatrix) {
  Matrix4 before = SharedCurrentMatrix();
  TransformContainer root, inner;
  Probe probe;
  root.AddChild(&inner);
  inner.AddChild(&probe);
  root.SetPos(1, 2);
  inner.SetPos(10, 20);
  root.Paint(nullptr);
  EXPECT_FLOAT_EQ(probe.seen.m[12], 11);
  EXPECT_FLOAT_EQ(probe.seen.m[13], 22);
  // A comparison of bytes fails on the smallest rounding difference, so the old matrix has to come
  // back exactly.
  EXPECT_EQ(std::memcmp(&before, &SharedCurrentMatrix(), sizeof before), 0);
  EXPECT_EQ(MatrixStackTop(), 0);
}

TEST_F(TransformTest, PaintDeeperThanTheStackStillRestoresTheMatrix) {
  // Three containers nest with room for one saved matrix, so restoring cannot depend on the stack
  // alone. The probe must still see 1 + 2 + 4 = 7.
  InitMatrixStack(1);
  TransformContainer a, b, c;
  Probe probe;
  a.AddChild(&b);
  b.AddChild(&c);
  c.AddChild(&probe);
  a.SetPos(1, 0);
  b.SetPos(2, 0);
  c.SetPos(4, 0);
  a.Paint(nullptr);
  EXPECT_FLOAT_EQ(probe.seen.m[12], 7);
  EXPECT_FLOAT_EQ(SharedCurrentMatrix().m[12], 0);
  EXPECT_EQ(MatrixStackTop(), 0);
}

TEST_F(TransformTest, AHiddenContainerPaintsNothing) {
  TransformContainer root;
  Probe probe;
  // A marker that painting would overwrite; finding 42 afterwards shows that the child was not
  // painted.
  probe.seen.m[0] = 42;
  root.AddChild(&probe);
  root.Hide();
  root.Paint(nullptr);
  EXPECT_FLOAT_EQ(probe.seen.m[0], 42);
}

TEST_F(TransformTest, HitTestFindsTheLastChildThatAnswersAndKeepsThePoint) {
  struct Target : Node {
    Rect area;
    int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override {
      if (message == kMsgHitTest) {
        auto* p = reinterpret_cast<Point*>(a);
        if (p->x >= area.left && p->x < area.right && p->y >= area.top && p->y < area.bottom)
          *reinterpret_cast<int32_t*>(b) = 1;
        return 0;
      }
      return Node::OnMessage(message, a, b);
    }
  };
  TransformContainer root;
  root.SetPos(100, 100);
  Target t;
  t.area = {0, 0, 10, 10};
  root.AddChild(&t);
  Point p{105, 105};
  int32_t hit = 0;
  // With the root at (100, 100) the target is asked about (5, 5), yet the caller's point must read
  // (105, 105) again afterwards.
  EXPECT_EQ(root.OnMessage(kMsgHitTest, reinterpret_cast<intptr_t>(&p), reinterpret_cast<intptr_t>(&hit)), 1);
  EXPECT_EQ(hit, 1);
  EXPECT_EQ(p, (Point{105, 105}));
  p = {150, 150};
  // The target writes hit only when it is struck and hit is not cleared here, so the return value
  // alone shows the miss.
  EXPECT_EQ(root.OnMessage(kMsgHitTest, reinterpret_cast<intptr_t>(&p), reinterpret_cast<intptr_t>(&hit)), 0);
  root.Hide();
  p = {105, 105};
  EXPECT_EQ(root.OnMessage(kMsgHitTest, reinterpret_cast<intptr_t>(&p), reinterpret_cast<intptr_t>(&hit)), 0);
}

TEST_F(TransformTest, TheCallbackRunsOnUpdateAndItsMessage) {
  static int calls;
  // A static keeps its value when the test is repeated in one process, so the count is set to 0 by
  // hand.
  calls = 0;
  TransformContainer root;
  TransformNode child;
  root.AddChild(&child);
  child.SetCallback([](TransformNode*) { ++calls; });
  root.Update();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(child.OnMessage(kMsgTransformCallback, 0, 0), 0);
  EXPECT_EQ(calls, 2);
  child.Reset();
  root.Update();
  EXPECT_EQ(calls, 2);
}

}  // namespace
