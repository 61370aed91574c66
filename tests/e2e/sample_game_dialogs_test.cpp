// The menu's dialogs in the real program: the SDL backend (offscreen video,
// dummy audio) over the built archives, menus and dialog controls clicked
// with pushed mouse and key events at the places the window drew them. A
// save through the dialog, each settings dialog opened and closed with Esc,
// and a load through the dialog that brings the saved page back; and the
// title's load dialog and its settings menu's dialogs, each left by its close
// box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/menu_resource.h"
#include "app/shell_hooks.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_window.h"
#include "script/dialogs/dialog_ids.h"
#include "script/dialogs/save_load_model.h"
#include "script/run/game_services.h"
#include "script/state/game_state.h"
#include "tests/e2e/sample_game_fixture.h"
#include "textscript/script_state.h"

namespace {

constexpr int kF12 = 0x58;
constexpr uint8_t kEsc = 0x01;
constexpr uint32_t kPatienceMs = 120000;
constexpr int kSystemMenu = -1, kScenarioMenu = -2;  // the menu bar's first two titles
constexpr int kSlotLine = 2;                         // slot file 3
constexpr int kSettledPasses = 6;                    // an auto-sized window has its place by then

using SampleGameDialogs = FastSampleGameTest;

TEST_F(SampleGameDialogs, SaveSettingsAndLoadThroughTheMenusDialogs) {
  plat::sdl::SdlWindow window;
  ASSERT_NO_FATAL_FAILURE(StartProgram(window));
  GameServices& services = Services();
  services.start.TitleScreen = [] { return 1; };  // straight into a new game
  bool loaded = false;
  auto load = services.start.LoadSaveFile;
  services.start.LoadSaveFile = [&](int32_t file) {
    loaded = true;
    return load(file);
  };

  // The steps, in order. A menu step clicks a title of the bar, then its item;
  // dialog steps act once the dialog has settled.
  struct Step {
    int menu;
    int32_t command;
    const char* title;  // the dialog it opens
  };
  const Step steps[] = {{kScenarioMenu, kCmdSave, "セーブ"},
                        {kSystemMenu, kCmdSoundSettings, "サウンド設定"},
                        {kSystemMenu, kCmdSystemSettings, "システム設定"},
                        {kSystemMenu, kCmdHeroName, "主人公名変更"},
                        {kScenarioMenu, kCmdLoad, "ロード"}};
  size_t step = 0;
  enum Phase { kToPage, kMenuTitle, kMenuItem, kInDialog, kAfterDialog, kNextPage, kLoading, kQuitting } phase = kToPage;
  int tick = 0, phase_tick = 0, passes = 0;
  const uint32_t start = plat::NowMs();
  auto go = [&](Phase next) {
    phase = next;
    phase_tick = tick;
  };
  auto click_rect = [&](const SDL_Rect& r) { window.PushMouse(r.x + r.w / 2, r.y + r.h / 2, 0); };
  auto pixel = [&](int x, int y) {
    return window.CapturedPixels()[size_t(y + window.MenuBarHeight()) * window.CapturedWidth() + x] & 0xFFFFFF;
  };
  const int sample[][2] = {{100, 50}, {700, 300}, {50, 350}, {600, 380}};
  auto scene = [&] {
    std::vector<uint32_t> s;
    for (const auto& p : sample) s.push_back(pixel(p[0], p[1]));
    return s;
  };
  // Light dialog pixels around the middle of the window.
  auto dialog_pixels = [&] {
    int n = 0;
    for (int y = 250; y < 350; ++y) {
      for (int x = 340; x < 460; ++x) {
        const uint32_t p = pixel(x, y);
        n += (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200;
      }
    }
    return n;
  };

  int saved_page = -1, loaded_page = -1;
  std::vector<uint32_t> saved_scene, loaded_scene;
  std::vector<std::string> opened;
  std::vector<int> light_in_dialog;
  bool snapping = false;
  int dialog_stage = 0;

  auto quit = [&] {
    window.PushKeyboardCode(kF12, true);
    go(kQuitting);
  };
  // One look a game frame or a pass of a nested loop.
  auto drive = [&](bool in_pass) {
    ++tick;
    const int age = tick - phase_tick;
    const plat::sdl::SdlDialogUi& dialog = window.Dialogs();
    switch (phase) {
      case kToPage:
        if (!in_pass && TextShown && age > 40) {
          if (!snapping) {
            window.CaptureNextFrame();
            snapping = true;
          } else {
            snapping = false;
            saved_scene = scene();
            saved_page = CurrentPage;
            go(kMenuTitle);
          }
        }
        break;
      case kMenuTitle:
        if (age > 10 && window.MenuRect(steps[step].menu)) {
          click_rect(*window.MenuRect(steps[step].menu));
          go(kMenuItem);
        }
        break;
      case kMenuItem:
        if (age > 3 && window.MenuRect(steps[step].command)) {
          click_rect(*window.MenuRect(steps[step].command));
          passes = 0;
          dialog_stage = 0;
          go(kInDialog);
        } else if (age > 60) {
          go(kMenuTitle);  // the popup did not open: again
        }
        break;
      case kInDialog: {
        const bool choosing_slot = steps[step].command == kCmdSave || steps[step].command == kCmdLoad;
        if (!in_pass) {
          // Back on the game's frames once the dialog has been answered.
          if (dialog_stage == 4 || (dialog_stage == 3 && !choosing_slot) || age > 1200) go(kAfterDialog);
          break;
        }
        if (!dialog.IsOpen()) break;
        if (++passes < kSettledPasses) break;
        if (dialog_stage == 0) {
          opened.push_back(dialog.Title());
          window.CaptureNextFrame();
          dialog_stage = 1;
        } else if (dialog_stage == 1) {
          light_in_dialog.push_back(dialog_pixels());
          dialog_stage = 2;
        } else if (dialog_stage == 2) {
          if (choosing_slot) {
            if (const SDL_Rect* line = dialog.ControlRect(kIdSlotList, kSlotLine)) click_rect(*line);
          } else {
            window.PushKeyboardCode(kEsc, true);
            window.PushKeyboardCode(kEsc, false);
          }
          dialog_stage = 3;
        } else if (dialog_stage == 3 && passes > kSettledPasses + 4) {
          if (const SDL_Rect* ok = dialog.ControlRect(kIdOk)) click_rect(*ok);
          dialog_stage = 4;
        }
        break;
      }
      case kAfterDialog:
        if (in_pass) break;
        if (steps[step].command == kCmdLoad) {
          go(kLoading);
        } else {
          ++step;
          go(steps[step].command == kCmdLoad ? kNextPage : kMenuTitle);
        }
        break;
      case kNextPage:
        // On to another page, so that the load has something to bring back.
        if (!in_pass && TextShown && age % 30 == 29) window.PushMouse(400, 300 + window.MenuBarHeight(), 0);
        if (!in_pass && CurrentPage != saved_page && TextShown && age > 60) go(kMenuTitle);
        break;
      case kLoading:
        if (in_pass || !loaded || !TextShown || age < 40) break;
        if (!snapping) {
          window.CaptureNextFrame();
          snapping = true;
        } else {
          loaded_scene = scene();
          loaded_page = CurrentPage;
          quit();
        }
        break;
      case kQuitting:
        break;
    }
    if (phase != kQuitting && plat::NowMs() - start > kPatienceMs) quit();
  };
  window.SetPassHook([&] { drive(true); });
  Play([&] { drive(false); }, [&] { return phase == kQuitting; });
  window.SetPassHook(nullptr);

  EXPECT_EQ(opened, (std::vector<std::string>{"セーブ", "サウンド設定", "システム設定", "主人公名変更", "ロード"}));
  ASSERT_EQ(light_in_dialog.size(), 5u);
  for (int light : light_in_dialog) EXPECT_GT(light, 2000);  // the dialog covers the middle of the picture
  // The save: its file, the last slot in the system data, the page back after the load.
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::exists(root / "save" / "save03.dat"));
  EXPECT_GE(fs::file_size(root / "save" / "save03.dat"), 65798u);
  std::ifstream in(root / "save00.dat", std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(data.size(), 4u);
  EXPECT_EQ(data[0], kSlotLine);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(loaded_page, saved_page);
  EXPECT_EQ(loaded_scene, saved_scene);
  EXPECT_LT(plat::NowMs() - start, kPatienceMs);
}

TEST_F(SampleGameDialogs, TheTitlesLoadAndSettingsDialogsOpenAndCloseByTheirCloseBox) {
  plat::sdl::SdlWindow window;
  ASSERT_NO_FATAL_FAILURE(StartProgram(window));
  GameServices& services = Services();
  bool in_title = false;
  auto title_screen = services.start.TitleScreen;
  services.start.TitleScreen = [&] {
    in_title = true;
    const int32_t result = title_screen();
    in_title = false;
    return result;
  };

  // Title places: "ロード" and "設定"; in the settings menu its three rows
  // (system, sound, hero name) and back.
  struct Click {
    int x, y;
    const char* opens;  // the dialog it opens, null for none
  };
  const Click clicks[] = {{188, 416, "ロード"},       {188, 464, nullptr},        {200, 320, "システム設定"},
                          {200, 368, "サウンド設定"}, {200, 416, "主人公名変更"}, {200, 560, nullptr}};
  size_t next = 0;
  int frame = 0, last_click = 0, passes = 0, escaped = 0;
  bool quitting = false;
  std::vector<std::string> opened;
  auto click = [&](int x, int y) { window.PushMouse(x, y + window.MenuBarHeight(), 0); };
  window.SetPassHook([&] {
    const plat::sdl::SdlDialogUi& dialog = window.Dialogs();
    if (!dialog.IsOpen()) return;
    if (++passes == kSettledPasses) {
      opened.push_back(dialog.Title());
      const SDL_Rect box = dialog.CloseBoxRect();
      window.PushMouse(box.x + box.w / 2, box.y + box.h / 2, 0);
    } else if (passes == kSettledPasses + 300) {
      ++escaped;  // the close box did not close it
      window.PushKeyboardCode(kEsc, true);
      window.PushKeyboardCode(kEsc, false);
    }
  });
  const uint32_t start = plat::NowMs();
  Play(
      [&] {
        ++frame;
        if (!in_title) {
          if (frame % 30 == 29) click(400, 300);  // through the logo
          last_click = frame;  // the title fades in first
          return;
        }
        if (frame - last_click < 60) return;
        if (next < std::size(clicks)) {
          click(clicks[next].x, clicks[next].y);
          ++next;
          passes = 0;
          last_click = frame;
        } else if (!quitting || plat::NowMs() - start > kPatienceMs) {
          window.PushKeyboardCode(kF12, true);
          quitting = true;
        }
        if (plat::NowMs() - start > kPatienceMs) next = std::size(clicks);
      },
      [&] { return false; });
  window.SetPassHook(nullptr);

  std::vector<std::string> expected;
  for (const Click& c : clicks) {
    if (c.opens) expected.push_back(c.opens);
  }
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(escaped, 0);
  EXPECT_LT(plat::NowMs() - start, kPatienceMs);
}

}  // namespace
