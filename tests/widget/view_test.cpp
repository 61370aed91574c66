// Views: building the view tree builds the paint tree, in z order, and the
// two trees come down together without freeing anything twice.
#include <gtest/gtest.h>

#include "platform/headless/captured_canvas.h"
#include "widget/canvas_view.h"
#include "widget/image_view.h"
#include "widget/main_window_view.h"
#include "widget/node_view.h"

namespace {

// Views added under the main view must put their paint nodes in the matching place of the paint
// tree and keep order, position and visibility in step. The tests change views, then read the
// paint nodes or the blits recorded by the canvas. The fixture paints once and clears the record,
// so a test sees only the blits it causes. Members are destroyed in reverse order, so the main
// view and its tree go while the picture and canvas still exist.
class ViewTest : public testing::Test {
 protected:
  ViewTest() {
    picture.Create(64, 64);
    main.GetWindowRoot().Attach(&canvas);
    main.GetWindowRoot().Paint(nullptr, false);
    canvas.ClearBlits();
  }
  plat::CapturedCanvas canvas;
  DibImage picture{32};
  MainWindowView main;
};

TEST_F(ViewTest, ChildrenGetZInTheOrderOfAdding) {
  // Views are made with new because the tree frees those still attached when it comes down.
  auto* group = new NodeView;
  main.AddChild(group);
  ImageView* views[3];
  for (auto*& v : views) {
    v = new ImageView(&picture, nullptr);
    group->AddChild(v);
  }
  EXPECT_EQ(group->GetPaintNode().Parent(), &main.GetWindowRoot());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(views[i]->GetImageNode().Parent(), &group->GetPaintNode());
    EXPECT_EQ(views[i]->GetImageNode().Z(), i);
  }
  main.GetWindowRoot().Paint(nullptr, false);
  const auto& order = group->GetPaintNode().Children();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order.back(), &views[2]->GetImageNode());  // drawn last, on top
  views[0]->Delete();
  EXPECT_EQ(group->GetPaintNode().Children().size(), 2u);
  // The message numbers the two remaining views from 0 again and keeps their order.
  group->OnMessage(kMsgRenumber, 0, 0);
  EXPECT_EQ(views[1]->GetImageNode().Z(), 0);
  EXPECT_EQ(views[2]->GetImageNode().Z(), 1);
}

TEST_F(ViewTest, PositionsTruncateAndMoveThePaintNode) {
  auto* view = new CanvasView(100, 50);
  main.AddChild(view);
  view->SetPos(10.9f, 20.2f);
  EXPECT_EQ(view->GetCanvasNode().Pos(), (Point{10, 20}));
  EXPECT_EQ(view->GetCanvasNode().GetRect(), (Rect{0, 0, 100, 50}));
  view->SetPosInt({-3, 4});
  EXPECT_EQ(view->GetCanvasNode().Pos(), (Point{-3, 4}));
  // The view keeps its position as floats while the paint node holds whole pixels, and SetPosInt
  // has to update both.
  EXPECT_FLOAT_EQ(view->Position()[0], -3.0f);

  auto* group = new NodeView;
  main.AddChild(group);
  group->SetPos(7.5f, -1.5f);
  // Cutting goes toward zero, so -1.5 becomes -1 and not -2.
  EXPECT_EQ(group->GetPaintNode().Pos(), (Point{7, -1}));
}

TEST_F(ViewTest, HidingAViewHidesItsPaintNodeAndRepaintsItsArea) {
  auto* view = new ImageView(&picture, nullptr);
  main.AddChild(view);
  view->SetPos(96, 80);
  main.GetWindowRoot().Paint(nullptr, false);
  // Drops the blits that drew the view, so the record below holds only the repaint caused by
  // hiding it.
  canvas.ClearBlits();
  view->Hide();
  EXPECT_FALSE(view->GetImageNode().Visible());
  main.GetWindowRoot().Paint(nullptr, false);
  std::vector<plat::BlitRecord> blits = canvas.Blits();
  ASSERT_EQ(blits.size(), 8u);  // 64 x 64 at a tile corner: 8 rows of 2 tiles
  EXPECT_EQ(blits.front().x, 96);
  // The two tiles of a row go out as one blit, so its width is the full 64.
  EXPECT_EQ(blits.front().w, 64);
  view->Show();
  EXPECT_TRUE(view->GetImageNode().Visible());
}

TEST_F(ViewTest, ANodeViewDoesNotClipItsChildren) {
  auto* group = new NodeView;
  main.AddChild(group);
  EXPECT_FALSE(group->GetPaintNode().ClipChildren());
  auto* view = new ImageView(&picture, nullptr);
  group->AddChild(view);
  group->SetPos(100, 100);
  main.GetWindowRoot().Paint(nullptr, false);
  // The group was given no size, so clipping to it could cut the child away; the whole 64 x 64
  // picture must be drawn at the group's position.
  EXPECT_EQ(view->GetImageNode().Drawn(), (Rect{100, 100, 164, 164}));
}

TEST_F(ViewTest, DestroyingAViewTreeFreesEachNodeOnce) {
  auto* outer = new NodeView;
  auto* inner = new NodeView;
  main.AddChild(outer);
  outer->AddChild(inner);
  inner->AddChild(new ImageView(&picture, nullptr));
  inner->AddChild(new CanvasView(8, 8));
  outer->AddChild(new ImageView(&picture, nullptr));
  main.GetWindowRoot().Paint(nullptr, false);
  delete outer;  // through the destructor: children first, then the paint nodes
  EXPECT_EQ(main.LastChild(), nullptr);
  // A paint node that went with its view but stayed in this list would be a dangling pointer at
  // the next paint.
  EXPECT_TRUE(main.GetWindowRoot().Children().empty());

  auto* closing = new NodeView;
  main.AddChild(closing);
  closing->AddChild(new ImageView(&picture, nullptr));
  closing->Delete();  // through Close: children deleted, then the view
  EXPECT_TRUE(main.GetWindowRoot().Children().empty());
  main.AddChild(new NodeView);  // the main view's destructor takes the rest
}

}  // namespace
