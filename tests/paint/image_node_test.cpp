// Image and canvas nodes, and the window root's own drawing, through the
// window canvas.
#include "paint/image_node.h"

#include <gtest/gtest.h>

#include "paint/window_root.h"
#include "paint_fixture.h"
#include "platform/headless/captured_canvas.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;

class ImageNodeTest : public testing::Test {
 protected:
  ImageNodeTest() {
    root.Attach(&canvas);
    root.SetBackgroundColor(kBlack);
    picture.Create(640, 480);
    // Each pixel tells where it came from: x in blue and green, y in red.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        // x goes up to 639 and needs more than a byte, so it spills from blue into green, while y
        // wraps at 256. The pixel at (300, 260) is 0xFF04012C.
        uint32_t v = 0xFF000000u | static_cast<uint32_t>(y & 0xFF) << 16 | static_cast<uint32_t>(x);
        std::memcpy(picture.PixelAt(x, y), &v, 4);
      }
  }
  // Must stay the same formula as the constructor's, since the tests compare painted pixels with
  // it.
  static uint32_t Source(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(y & 0xFF) << 16 | x; }
  void Paint() {
    // Clearing first means that Blits() afterwards holds only what this paint sent. Passing false
    // below leaves areas that weren't invalidated as they were.
    canvas.ClearBlits();
    root.Paint(nullptr, false);
  }
  // Declared before the root, so the canvas outlives the root attached to it.
  plat::CapturedCanvas canvas;
  WindowRoot root;
  DibImage picture{32};
};

TEST_F(ImageNodeTest, TheRectIsTheSourcePartShownAtThePosition) {
  ImageNode whole(&root, &picture, nullptr);
  EXPECT_EQ(whole.GetRect(), (Rect{0, 0, 640, 480}));
  Paint();
  EXPECT_EQ(canvas.Pixel(0, 0), Source(0, 0));
  EXPECT_EQ(canvas.Pixel(639, 479), Source(639, 479));
  EXPECT_EQ(canvas.Pixel(700, 100), kBlack);

  // Right and bottom are exclusive: this 16 by 16 part covers 700 to 715 across and 500 to 515
  // down, so its last pixel is Source(79, 31) and x 716 shows the background.
  Rect part{64, 16, 80, 32};
  ImageNode icon(&root, &picture, &part);
  icon.SetPos(700, 500);
  Paint();
  EXPECT_EQ(canvas.Pixel(700, 500), Source(64, 16));
  EXPECT_EQ(canvas.Pixel(715, 515), Source(79, 31));
  EXPECT_EQ(canvas.Pixel(716, 500), kBlack);

  // The position stays at (700, 500); only the source part moves, by 16 pixels to the right.
  Rect next{80, 16, 96, 32};  // a new rect animates the part shown
  icon.SetRect(&next);
  Paint();
  EXPECT_EQ(canvas.Pixel(700, 500), Source(80, 16));
}

TEST_F(ImageNodeTest, DrawParamsShowOnlyWhenTheAreaRepaints) {
  ImageNode node(&root, &picture, nullptr);
  Paint();
  DrawParams invisible;
  invisible.flags = DRAW_OPACITY;
  invisible.opacity = 0;
  // With false the node's area isn't invalidated, so the next paint sends no blits and the old
  // pixels stay on screen, though the node would now draw nothing visible.
  node.SetDrawParams(&invisible, false);
  Paint();
  EXPECT_EQ(canvas.Pixel(5, 5), Source(5, 5));
  EXPECT_TRUE(canvas.Blits().empty());
  node.Invalidate(nullptr);
  Paint();
  EXPECT_EQ(canvas.Pixel(5, 5), kBlack);
  // Null brings back the plain drawing, and true repaints without a separate Invalidate.
  node.SetDrawParams(nullptr, true);
  Paint();
  EXPECT_EQ(canvas.Pixel(5, 5), Source(5, 5));
}

TEST_F(ImageNodeTest, ACanvasRepaintsJustTheRectInvalidated) {
  CanvasNode text(&root);
  ASSERT_EQ(text.Create(800, 200), 1);
  EXPECT_EQ(text.GetRect(), (Rect{0, 0, 800, 200}));
  EXPECT_EQ(text.SetImage(&picture, nullptr), &text.Canvas());  // always its own picture
  EXPECT_EQ(text.Image(), &text.Canvas());
  text.SetPos(0, 400);
  Paint();
  // The rect is in the node's own coordinates. With the node at (0, 400) its top lands on 416 in
  // the window, while the left edge of 40 is widened to 32 in the blit.
  Rect changed{40, 16, 50, 24};
  text.Canvas().Fill(&changed, 0xFF00FF00);
  text.Invalidate(&changed);
  Paint();
  EXPECT_EQ(canvas.Blits().size(), 1u);
  EXPECT_EQ(canvas.Blits()[0].x, 32);
  EXPECT_EQ(canvas.Blits()[0].y, 416);
  EXPECT_EQ(canvas.Pixel(45, 420), 0xFF00FF00u);
}

TEST_F(ImageNodeTest, BackgroundHiddenRootAndFade) {
  ImageNode node(&root, &picture, nullptr);
  root.SetBackgroundColor(0xFF336699);
  Paint();
  EXPECT_EQ(canvas.Pixel(700, 10), 0xFF336699u);
  EXPECT_EQ(canvas.Pixel(10, 10), Source(10, 10));

  root.SetFadeLevel(511);  // the light colour at full strength
  // Called directly rather than through Paint(), to repaint the whole window.
  root.Paint(nullptr, true);
  EXPECT_EQ(canvas.Pixel(10, 10), 0xFFFFFFFFu);
  root.SetFadeLevel(255);

  // The background colour is still 0xFF336699, so black at (700, 10) shows that a hidden root
  // doesn't use it, and black at (10, 10) that the picture is left out.
  root.SetVisible(0);  // the dark colour, and no children
  root.Paint(nullptr, true);
  EXPECT_EQ(canvas.Pixel(10, 10), kBlack);
  EXPECT_EQ(canvas.Pixel(700, 10), kBlack);
}

}  // namespace
