// The sample game played for real: the program on the SDL backend
// (offscreen video, dummy audio) over the built archives, driven by pushed
// clicks, with the window's frames captured and the system data read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell_hooks.h"
#include "archive/archive.h"
#include "dib/dib_image.h"
#include "dib/png_decoder.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_window.h"
#include "tests/e2e/sample_game_fixture.h"

namespace fs = std::filesystem;

// SDL's offscreen video driver loads Mesa's software GL and unloads it at
// exit, leaving leaks no suppression can name.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int kF12 = 0x58;
constexpr uint32_t kPatienceMs = 60000;

// One captured frame, in client coordinates (the menu bar cut off).
struct Frame {
  const std::vector<uint32_t>* pixels = nullptr;
  int width = 0, bar = 0;
  uint32_t At(int x, int y) const { return (*pixels)[size_t(y + bar) * width + x] & 0xFFFFFF; }
};

// Whether the frame shows the picture above the message window.
bool ShowsPicture(const Frame& f, const DibImage& picture) {
  const int points[][2] = {{100, 50}, {400, 100}, {700, 300}, {50, 350}, {600, 380}, {300, 200}};
  for (const auto& p : points) {
    const uint32_t expected = *reinterpret_cast<const uint32_t*>(picture.PixelAt(p[0], p[1])) & 0xFFFFFF;
    if (!Near(f.At(p[0], p[1]), expected, 6)) return false;
  }
  return true;
}

// Light pixels of the text area inside the message window: typed ink.
int InkIn(const Frame& f) {
  int ink = 0;
  for (int y = 444; y < 584; ++y) {
    for (int x = 24; x < 740; ++x) {
      const uint32_t p = f.At(x, y);
      ink += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
    }
  }
  return ink;
}

using SampleGamePlay = SampleGameTest;

TEST_F(SampleGamePlay, TheOpeningPagesShowTheirPictureAndTextAndAreRecordedAsRead) {
  std::unique_ptr<DibImage> hill = BuiltPicture("B010000.png");
  std::unique_ptr<DibImage> title = BuiltPicture("title/title.png");
  ASSERT_TRUE(hill && title);
  plat::sdl::SdlWindow window;
  ASSERT_NO_FATAL_FAILURE(StartProgram(window));

  // The driver looks at every tenth frame and clicks its way through: past
  // the logo and the title's new-game button, then page by page. A page is
  // typed when its ink has not changed for a while.
  enum Stage { kStarting, kPageOne, kPageTwo, kPageThree, kQuitting } stage = kStarting;
  const uint32_t start = plat::NowMs();
  uint32_t last_click = start, ink_since = start;
  int frame = 0, last_ink = -1;
  bool picture_shown = false;
  int page_one_ink = 0;
  auto click = [&](int x, int y) {
    window.PushMouse(x, y + window.MenuBarHeight(), 0);
    last_click = plat::NowMs();
    last_ink = -1;
  };
  auto quit = [&] {
    window.PushKeyboardCode(kF12, true);
    stage = kQuitting;
  };
  auto look = [&](const Frame& f) {
    const uint32_t now = plat::NowMs();
    const int ink = InkIn(f);
    if (ink != last_ink) ink_since = now;
    last_ink = ink;
    const bool typed = ink > 0 && now - ink_since >= 500;
    switch (stage) {
      case kStarting:
        if (ShowsPicture(f, *hill)) {
          stage = kPageOne;
        } else if (now - last_click > 1000) {
          if (ShowsPicture(f, *title))
            click(188, 368);  // "はじめから"
          else
            click(400, 300);
        }
        break;
      case kPageOne:
        if (typed) {
          picture_shown = ShowsPicture(f, *hill);
          page_one_ink = ink;
          click(400, 300);
          stage = kPageTwo;
        }
        break;
      case kPageTwo:
        if (typed && ink != page_one_ink) {
          click(400, 300);
          stage = kPageThree;
        }
        break;
      case kPageThree:
        if (typed && !ShowsPicture(f, *hill)) quit();
        break;
      case kQuitting:
        break;
    }
  };
  PlayWithin(
      kPatienceMs,
      [&] {
        ++frame;
        if (frame % 10 == 1 && frame > 1) look({&window.CapturedPixels(), window.CapturedWidth(), window.MenuBarHeight()});
        if (frame % 10 == 0) window.CaptureNextFrame();
      },
      quit, [&] { return stage == kQuitting; });
  EXPECT_TRUE(picture_shown);
  EXPECT_GT(page_one_ink, 200);
  EXPECT_EQ(stage, kQuitting);

  // Pages 0 to 3 are read: a page's flag is set as the wait at its end
  // begins, and the quit came during the wait of page 3.
  std::ifstream in(root / "save00.dat", std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(data.size(), 2182u);
  EXPECT_EQ(data[132], 0xF0);
  EXPECT_EQ(data[133], 0);
  const std::string seen(data.begin() + 2180, data.end());
  EXPECT_NE(seen.find(std::string("B01\0", 4)), std::string::npos);
}

}  // namespace
