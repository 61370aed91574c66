// The game message window: the colour of its frame and its side buttons.
#include <gtest/gtest.h>

#include "script/run/scene_builder.h"
#include "script/screens/game_message_window.h"
#include "tests/support/game_fixture.h"
#include "widget/canvas_view.h"
#include "widget/image_view.h"

namespace {

// Checks how the message window takes its colour from the settings and where its side buttons
// stand. The three colour bytes become a mask for the frame's pixels, and the fourth acts on the
// opacity instead. The fixture builds the scene layers, which create GameWindow, and takes them
// down before the base fixture goes.
Settings WithColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Settings s = DefaultSettings();
  s.BaseColor[0] = r;
  s.BaseColor[1] = g;
  s.BaseColor[2] = b;
  s.BaseColor[3] = a;
  return s;
}

TEST(MessageWindowColor, MaskOfAColour) {
  EXPECT_EQ(MessageWindowMask(DefaultSettings()), 0xFF4040F0u);
  EXPECT_EQ(MessageWindowMask(WithColor(255, 255, 255, 0)), 0xFFFFFFFFu);
  EXPECT_EQ(MessageWindowMask(WithColor(0, 0, 0, 255)), 0xFF000000u);
  // The fourth byte stays out of the mask, whose top byte is 0xFF: 1, 2, 3, 4 gives 0xFF010203.
  EXPECT_EQ(MessageWindowMask(WithColor(1, 2, 3, 4)), 0xFF010203u);
  ASSERT_EQ(GameWindow, nullptr);
  ApplyMessageWindowColor(DefaultSettings());  // no window: nothing
}

class MessageWindowTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildSceneLayers();
  }
  void TearDown() override {
    TeardownSceneLayers();
    GameTest::TearDown();
  }
};

TEST_F(MessageWindowTest, FrameColouredFromTheSettings) {
  CanvasView& background = GameWindow->Background();
  uint32_t pixel;
  std::memcpy(&pixel, background.Canvas().PixelAt(10, 10), 4);
  EXPECT_EQ(pixel, 0xFF4040F0u);  // the white frame ANDed with the colour
  EXPECT_EQ(background.GetCanvasNode().GetDrawParams().opacity, 160u);
  ApplyMessageWindowColor(WithColor(255, 0, 0, 0));
  std::memcpy(&pixel, background.Canvas().PixelAt(10, 10), 4);
  // A new colour starts from the white frame again. Masking the already coloured pixel 0xFF4040F0
  // with red would leave 0xFF400000.
  EXPECT_EQ(pixel, 0xFFFF0000u);
  EXPECT_EQ(background.GetCanvasNode().GetDrawParams().opacity, 0u);
}

TEST_F(MessageWindowTest, SideButtons) {
  EXPECT_FALSE(GameWindow->Shown());
  for (int32_t i = 0; i < kSideButtonCount; ++i) {
    const Rect& hit = GameWindow->SideHit(i);
    // Five clicks in the page wait tests rely on these rows of 24 pixels. The hit areas lie 152
    // pixels below the rectangles of the image nodes.
    EXPECT_EQ(hit, (Rect{752, 440 + 24 * i, 800, 464 + 24 * i})) << i;
    EXPECT_EQ(GameWindow->SideOpacity(i), 128u);
    const DrawParams& params = GameWindow->SideButton(i)->GetImageNode().GetDrawParams();
    EXPECT_EQ(params.flags, DRAW_SRCALPHA | DRAW_OPACITY);
    EXPECT_EQ(GameWindow->SideButton(i)->GetImageNode().GetRect(), (Rect{752, 288 + 24 * i, 800, 312 + 24 * i}));
  }
}

}  // namespace
