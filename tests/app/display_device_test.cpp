// Display-mode choice over a fake mode list, and full-screen fallbacks.
#include <gtest/gtest.h>

#include "app/display_device.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/scripted_message_box.h"

namespace {

class DisplayDeviceTest : public ::testing::Test {
 protected:
  // The device is never handed the window or the boxes, so it must reach both through the platform
  // layer; the window has to be open before any test calls Init or ClearBackBuffer.
  void SetUp() override { window.CreateMainWindow("test", nullptr); }
  plat::HeadlessWindow window;
  plat::ScriptedMessageBox boxes;
  DisplayDevice device;
};

// Code 0 is a usable mode, 1 means size and depth exist but not at that refresh, 2 that the size
// exists but not at that depth, 3 that the size is absent. A refresh of 0 accepts any rate:
// 800x600x32 at 0 gives 0, at 60 gives 1 because only 75 is listed.
TEST_F(DisplayDeviceTest, FindModeCodes) {
  device.table.Fill({{800, 600, 16, 60}, {800, 600, 32, 75}, {1024, 768, 32, 60}});
  struct Case {
    int32_t w, h, depth, refresh, code;
  } cases[] = {{800, 600, 32, 75, 0}, {800, 600, 32, 60, 1}, {800, 600, 24, 60, 2}, {800, 600, 32, 0, 0},
               {800, 600, 24, 0, 2},  {640, 480, 32, 0, 3},  {640, 480, 32, 60, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(device.FindMode(c.w, c.h, c.depth, c.refresh), c.code) << c.depth << "@" << c.refresh;
  }
  device.table.Fill({});
  EXPECT_EQ(device.FindMode(800, 600, 32, 0), 3);
}

TEST_F(DisplayDeviceTest, TableStopsAt1024Modes) {
  // All 2000 entries are equal, so a result of 1024 also shows that Fill keeps duplicates.
  device.table.Fill(std::vector<plat::DisplayMode>(2000, plat::DisplayMode{800, 600, 32, 60}));
  EXPECT_EQ(device.table.modes.size(), 1024u);
}

TEST_F(DisplayDeviceTest, OnlyThirtyTwoBitModesGiveThirtyTwoWithoutNotice) {
  window.SetDisplayModes({{800, 600, 32, 60}});
  // Depth 24 is not listed, so Init settles on 32 and still returns 0.
  EXPECT_EQ(device.Init(800, 600, 24, 1, 0, 0), 0);
  EXPECT_EQ(device.depth, 32);
  EXPECT_EQ(device.windowed, 0);
  EXPECT_TRUE(window.IsFullscreen());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DisplayDeviceTest, MissingRefreshNoticeOnlyInFullScreen) {
  window.SetDisplayModes({{800, 600, 32, 60}});
  // In a window the missing 85 Hz is dropped to 0 silently.
  EXPECT_EQ(device.Init(800, 600, 24, 0, 0, 85), 0);
  EXPECT_EQ(device.refresh, 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  DisplayDevice full;
  // The same request in full screen adds the one box counted below.
  EXPECT_EQ(full.Init(800, 600, 24, 1, 0, 85), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "リフレッシュレートをデフォルトに変更します。");
  EXPECT_EQ(boxes.Boxes()[0].caption, "DirectDraw 初期化");
}

TEST_F(DisplayDeviceTest, NoSuitableModeFallsBackToAWindow) {
  window.SetDisplayModes({{1024, 768, 32, 60}});
  // The size itself is missing, so Init gives up full screen but still succeeds.
  EXPECT_EQ(device.Init(800, 600, 24, 1, 0, 0), 0);
  EXPECT_EQ(device.windowed, 1);
  EXPECT_FALSE(window.IsFullscreen());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "ウィンドウモードに変更します。");
}

TEST_F(DisplayDeviceTest, FailedSwitchLeavesTheWindowUsable) {
  EXPECT_EQ(device.Init(800, 600, 24, 0, 0, 0), 0);
  window.SetFullscreenFails(true);
  device.SwitchMode(1);
  EXPECT_EQ(device.windowed, 1);
  EXPECT_FALSE(window.IsFullscreen());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "フルスクリーンに設定できませんでした。");
  EXPECT_EQ(boxes.Boxes()[0].caption, "DirectDraw Initialize");
}

TEST_F(DisplayDeviceTest, ClearBackBufferFillsTheCanvas) {
  EXPECT_EQ(device.ClearBackBuffer(0xFF102030u), 0);
  EXPECT_EQ(window.Canvas().Pixel(0, 0), 0xFF102030u);
  // The last pixel of an 800x600 canvas, so a fill that stops short is noticed.
  EXPECT_EQ(window.Canvas().Pixel(799, 599), 0xFF102030u);
}

}  // namespace
