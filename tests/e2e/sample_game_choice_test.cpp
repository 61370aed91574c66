// The sample game played through a choice, a quick save, a quick load, the
// selection screen and an ending: the program on the SDL backend (offscreen
// video, dummy audio) over the built archives, driven by pushed clicks, with
// the window's frames checked at each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell_hooks.h"
#include "platform/sdl/sdl_window.h"
#include "script/run/game_services.h"
#include "script/state/game_state.h"
#include "tests/e2e/sample_game_fixture.h"
#include "textscript/script_state.h"

namespace {

constexpr int kF12 = 0x58;
constexpr uint32_t kPatienceMs = 150000;

enum Stage { kToChoice, kChoosing, kToQuickSave, kSaved, kToQuickLoad, kLoading, kToEnding, kEnded, kQuitting };

using SampleGameChoice = FastSampleGameTest;

TEST_F(SampleGameChoice, ChoiceQuickSaveQuickLoadAndAnEnding) {
  plat::sdl::SdlWindow window;
  ASSERT_NO_FATAL_FAILURE(StartProgram(window));
  GameServices& services = Services();

  Stage stage = kToChoice;
  int frame = 0, stage_frame = 0;
  auto go = [&](Stage next) {
    stage = next;
    stage_frame = frame;
  };
  auto click = [&](int x, int y) { window.PushMouse(x, y + window.MenuBarHeight(), 0); };
  auto point = [&](int x, int y) { window.PushMouse(x, y + window.MenuBarHeight(), -1); };
  FrameSnap shot(window);
  auto pixel = [&](int x, int y) { return shot.At(x, y); };
  // Pixels of a screen rectangle that pass a test of (r, g, b).
  auto count = [&](int left, int top, int right, int bottom, auto test) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const uint32_t p = pixel(x, y);
        n += test(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
      }
    }
    return n;
  };
  auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  auto red = [](int r, int g, int b) { return r > 200 && g < 80 && b < 80; };

  // What each step showed.
  int red_row = 0, notice_ink = 0, question_ink = 0, black_points = 0;
  int saved_page = -1, loaded_page = -1, options = 0;
  std::vector<uint32_t> saved_scene, loaded_scene;
  const int sample[][2] = {{100, 50}, {400, 100}, {700, 300}, {50, 350}, {600, 380}, {300, 200}};
  auto scene = [&] {
    std::vector<uint32_t> s;
    for (const auto& p : sample) s.push_back(pixel(p[0], p[1]));
    return s;
  };

  bool in_choice = false, in_select = false, ending = false, loaded = false;
  bool in_title = false, title_passed = false;
  auto title = services.start.TitleScreen;
  ASSERT_TRUE(title.filled());
  services.start.TitleScreen = [&] {
    in_title = true;
    const int32_t result = title();
    in_title = false;
    title_passed = true;
    return result;
  };
  auto sel = services.commands.Sel;
  services.commands.Sel = [&](GameStatement& s) {
    in_choice = true;
    go(kChoosing);
    ScriptState* next = sel(s);
    in_choice = false;
    go(kToQuickSave);
    return next;
  };
  auto ssl = services.commands.Ssl;
  services.commands.Ssl = [&](GameStatement& s) {
    in_select = true;
    ScriptState* next = ssl(s);
    in_select = false;
    return next;
  };
  auto end = services.commands.End;
  services.commands.End = [&](GameStatement& s) {
    ending = true;
    go(kEnded);
    return end(s);
  };
  auto load = services.start.LoadSaveFile;
  services.start.LoadSaveFile = [&](int32_t file) {
    loaded = true;
    return load(file);
  };

  auto quit = [&] {
    window.PushKeyboardCode(kF12, true);
    stage = kQuitting;
  };
  // A frame asked for is read at the next frame.
  auto snap = [&] { shot.Ask(frame); };
  auto snapped = [&] { return shot.Ready(frame); };
  int page_mark = -1;
  // One frame of the game's tasks.
  auto step = [&] {
    ++frame;
    const int age = frame - stage_frame;
    switch (stage) {
      case kToChoice:
        // Past the logo, then "はじめから" on the title.
        if (!title_passed) {
          if (age % 30 == 29) in_title ? click(188, 368) : click(400, 300);
          break;
        }
        [[fallthrough]];
      case kToEnding:
        if (in_select) options = 1;
        if (in_select && age % 40 == 39) click(120, 300);  // the first option, once it is up
        if (TextShown && age % 20 == 19) click(400, 300);
        break;
      case kChoosing:
        if (age == 5) point(400, 160);  // over the first row
        if (age == 20) snap();
        if (snapped()) {
          red_row = count(304, 152, 496, 184, red);
          click(400, 160);
        }
        break;
      case kToQuickSave:
        // Past the wait that still shows the text before the choice, then a
        // save on the chosen branch's first page.
        if (page_mark < 0) page_mark = CurrentPage;
        if (TextShown && CurrentPage == page_mark && age % 20 == 19) click(400, 300);
        if (TextShown && CurrentPage != page_mark && age > 40 && !shot.Asked()) snap();
        if (snapped()) {
          saved_scene = scene();
          saved_page = CurrentPage;
          click(776, 524);  // the quick-save side button
          go(kSaved);
        }
        break;
      case kSaved:
        if (age == 30) snap();
        if (snapped()) notice_ink = count(40, 344, 760, 386, white);
        if (age == 200) go(kToQuickLoad);  // the notice has gone
        break;
      case kToQuickLoad:
        if (TextShown && CurrentPage == saved_page && age % 20 == 19) click(400, 300);  // on to the next page
        if (TextShown && CurrentPage > saved_page && age > 20) {
          click(776, 548);  // the quick-load side button
          go(kLoading);
        }
        break;
      case kLoading:
        if (age == 30) snap();
        if (age == 31 && snapped()) {
          question_ink = count(40, 152, 760, 184, white);
          if (question_ink == 0) go(kToQuickLoad);  // the click came too early: again
          else click(330, 205);  // "はい"
        }
        if (loaded && TextShown && age > 60 && !shot.Asked() && loaded_scene.empty()) snap();
        if (age > 60 && snapped()) {
          loaded_scene = scene();
          loaded_page = CurrentPage;
          go(kToEnding);
        }
        break;
      case kEnded:
        if (age == 90) snap();
        if (snapped()) {
          for (const auto& p : sample) black_points += pixel(p[0], p[1]) == 0;
          quit();
        }
        break;
      case kQuitting:
        break;
    }
  };
  PlayWithin(kPatienceMs, step, quit, [&] { return stage == kQuitting; });
  EXPECT_GT(red_row, 100);  // the row under the pointer turned red
  EXPECT_TRUE(std::filesystem::exists(root / "save" / "save91.dat"));
  EXPECT_GT(notice_ink, 100);    // "セーブしました"
  EXPECT_GT(question_ink, 100);  // "ロードしてもよろしいですか？"
  EXPECT_TRUE(loaded);
  EXPECT_EQ(loaded_page, saved_page);
  ASSERT_EQ(loaded_scene.size(), saved_scene.size());
  EXPECT_EQ(loaded_scene, saved_scene);  // the saved page's picture is back
  EXPECT_EQ(options, 1);                 // the selection screen came up
  EXPECT_TRUE(ending);
  EXPECT_EQ(black_points, 6);  // the ending's black
}

}  // namespace
