// The sample game's title and extras played for real: past the logo, a new
// game from the title to an ending with its roll, back to the title, the
// gallery with the pictures just seen unlocked, and one scene replayed. The
// program runs on the SDL backend (offscreen video, dummy audio), driven by
// pushed clicks, with its frames checked.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/menu_resource.h"
#include "app/shell_hooks.h"
#include "archive/archive.h"
#include "dib/dib_image.h"
#include "dib/png_decoder.h"
#include "platform/sdl/sdl_window.h"
#include "script/run/game_services.h"
#include "script/state/game_state.h"
#include "tests/e2e/sample_game_fixture.h"
#include "textscript/script_state.h"


namespace {

// Drives the game as a state machine: step runs once a frame after the game's own tasks, looks at
// the current Stage and decides from captured pixels, wrapped game services and a few globals
// whether to push input or move on. Input pushed in one frame shows its effect in later ones, so
// stages wait by frame counts or until a capture matches a packed picture. What was seen is kept
// in flags and texts that are checked once the run has ended.
constexpr int kF12 = 0x58;
// Two and a half minutes. Past it PlayWithin calls quit, so a stage that waits for something that
// does not come ends as a failed test instead of hanging.
constexpr uint32_t kPatienceMs = 150000;

// The top byte is dropped because FrameSnap::At drops it too; the two values go to Near as plain
// 0xRRGGBB.
uint32_t PictureAt(const DibImage& picture, int x, int y) {
  return *reinterpret_cast<const uint32_t*>(picture.PixelAt(x, y)) & 0xFFFFFF;
}

// The stages follow one another in this order; running out of patience jumps to kQuitting from
// wherever the run is.
enum Stage {
  kLogo, kTitle, kPlaying, kEnding, kTitleAgain, kExtras, kGallery, kToReplay, kReplayPage, kReplaying, kLeaving,
  kQuitting
};

using SampleGameTitle = FastSampleGameTest;

TEST_F(SampleGameTitle, LogoTitleEndingRollGalleryAndReplay) {
  const std::unique_ptr<DibImage> brand = BuiltPicture("brand.png"), title = BuiltPicture("title/title.png"),
                                  roll = BuiltPicture("ed01.png"), cg_page = BuiltPicture("title/cg_p1.png"),
                                  cg_thumbs = BuiltPicture("title/cg_thumb1.png"),
                                  scene_page = BuiltPicture("title/s_p1.png"),
                                  scene_thumbs = BuiltPicture("title/s_thumb1.png");
  ASSERT_TRUE(brand && title && roll && cg_page && cg_thumbs && scene_page && scene_thumbs);
  plat::sdl::SdlWindow window;
  ASSERT_NO_FATAL_FAILURE(StartProgram(window));
  // Taken after StartProgram, since the wrappers below copy the services that it has filled in.
  GameServices& services = Services();

  Stage stage = kLogo;
  // go restarts the count, so the first step in a new stage sees an age of 1.
  int frame = 0, stage_frame = 0;
  auto go = [&](Stage next) {
    stage = next;
    stage_frame = frame;
  };
  // Which screen runs, from the game's services.
  int titles = 0;
  bool in_title = false, in_choice = false, in_select = false, ended = false;
  // The flag holds from the call to its return, and step reads it in the frames that run in
  // between. The service is captured by value because its slot is then overwritten with this
  // wrapper.
  auto during = [](bool& flag, auto service) {
    return [&flag, service](auto&... args) {
      flag = true;
      auto result = service(args...);
      flag = false;
      return result;
    };
  };
  services.start.TitleScreen = during(in_title, services.start.TitleScreen);
  services.commands.Sel = during(in_choice, services.commands.Sel);
  services.commands.Ssl = during(in_select, services.commands.Ssl);
  auto end = services.commands.End;
  // Set before the real command runs, so kPlaying gives way to kEnding while the ending is still
  // going on.
  services.commands.End = [&ended, end](GameStatement& s) {
    ended = true;
    return end(s);
  };
  // A second layer round the wrapper from above: it counts entries, and a count of 2 means the
  // title has come back after the ending.
  auto title_screen = services.start.TitleScreen;
  services.start.TitleScreen = [&titles, title_screen] {
    ++titles;
    return title_screen();
  };

  FrameSnap shot(window);
  // An ask at frame N is answered at N + 1 at the earliest, and the answer clears it, so one
  // capture is judged once.
  auto snap = [&] { shot.Ask(frame); };
  auto snapped = [&] { return shot.Ready(frame); };
  auto at = [&](int x, int y) { return shot.At(x, y); };
  auto shows = [&](const DibImage& picture, std::initializer_list<std::pair<int, int>> points) {
    for (const auto& [x, y] : points) {
      if (!Near(at(x, y), PictureAt(picture, x, y), 6)) return false;
    }
    return true;
  };
  // A thumbnail cell of a sheet at a screen place.
  auto shows_cell = [&](const DibImage& sheet, int sx, int sy, int x, int y) {
    // Nine samples, at 20, 60 and 100 across and 20, 50 and 80 down, which stay inside a cell of
    // 140 by 105.
    for (int dy = 20; dy < 100; dy += 30) {
      for (int dx = 20; dx < 140; dx += 40) {
        if (!Near(at(x + dx, y + dy), PictureAt(sheet, sx + dx, sy + dy), 6)) return false;
      }
    }
    return true;
  };
  const std::initializer_list<std::pair<int, int>> kWhole = {{100, 50}, {400, 100}, {700, 300}, {50, 350}, {300, 200}};
  const std::initializer_list<std::pair<int, int>> kTitleBackground = {{400, 100}, {600, 250}, {700, 500}, {30, 30}};
  // These points miss the thumbnail cells checked below: a cell at 555, 320 ends at x 695, left of
  // the point at 750.
  const std::initializer_list<std::pair<int, int>> kPageGaps = {{50, 50}, {400, 100}, {750, 300}, {50, 350}, {300, 200}};

  // Callers use client coordinates, as shot.At does, so the same numbers serve for clicking and
  // for reading pixels.
  auto click = [&](int x, int y) { window.PushMouse(x, y + window.MenuBarHeight(), 0); };
  auto right_click = [&](int x, int y) { window.PushMouse(x, y + window.MenuBarHeight(), 1); };
  auto point = [&](int x, int y) { window.PushMouse(x, y + window.MenuBarHeight(), -1); };
  // Setting the stage makes done() hold, after which Play no longer calls step.
  auto quit = [&] {
    window.PushKeyboardCode(kF12, true);
    stage = kQuitting;
  };

  bool logo_seen = false, title_seen = false, roll_seen = false, title_again = false;
  bool seen_unlocked = false, unseen_locked = false, replay_page = false, replay_unlocked = false;
  bool replayed = false, back_on_page = false;
  std::string replay_text, text_after;
  // The frame at which the open choice was first noticed, or -1. A text click clears it, so the
  // next choice counts its own frames.
  int choice_frame = -1;
  // One frame of the game's tasks.
  auto step = [&] {
    ++frame;
    const int age = frame - stage_frame;
    switch (stage) {
      case kLogo:
        if (age % 10 == 0) snap();
        if (snapped() && shows(*brand, kWhole)) logo_seen = true;
        // No click before a capture has matched, or the logo could be skipped unseen.
        if (logo_seen && age % 60 == 59) click(400, 300);  // to the end of a fade, or of the hold
        // Moves on even if the logo was missed; logo_seen then fails at the end.
        if (in_title) go(kTitle);
        break;
      case kTitle:
        if (age % 10 == 0) snap();
        if (snapped() && shows(*title, kTitleBackground)) {
          title_seen = true;
          click(188, 368);  // "はじめから"
          go(kPlaying);
        }
        break;
      case kPlaying:
        // The order matters: TextShown may hold together with one of the flags, and then the flag
        // decides where the click goes.
        if (ended) {
          go(kEnding);
        } else if (in_select) {
          if (age % 40 == 39) click(120, 300);  // the first option
        } else if (in_choice) {
          if (choice_frame < 0) choice_frame = frame;
          // The pointer is on the option ten frames before the click at the same place.
          if (frame - choice_frame == 10) point(400, 160);
          if (frame - choice_frame == 20) click(400, 160);
        } else if (TextShown && age % 20 == 19) {
          choice_frame = -1;
          click(400, 300);
        }
        break;
      case kEnding:
        if (age % 10 == 0) snap();
        if (snapped() && shows(*roll, kWhole)) roll_seen = true;
        if (roll_seen && age % 60 == 59) click(400, 300);  // each ends a hold
        if (titles == 2) go(kTitleAgain);
        break;
      case kTitleAgain:
        if (age % 10 == 0) snap();
        if (snapped() && shows(*title, kTitleBackground)) {
          title_again = true;
          click(188, 512);  // "おまけ"
          go(kExtras);
        }
        break;
      case kExtras:
        // Nothing is checked here; a click that missed shows up as failed comparisons in the next
        // stage.
        if (age == 40) click(300, 320);  // the gallery
        if (age == 41) go(kGallery);
        break;
      case kGallery:
        // Asked once and judged at age 61. The stage goes on whether or not the pictures match, so
        // a wrong page fails its expectation without using up the patience.
        if (age == 60) snap();
        if (snapped()) {
          // B01 was shown on the first page; B16 only on another ending.
          seen_unlocked = shows(*cg_page, kPageGaps) && shows_cell(*cg_thumbs, 0, 0, 105, 90);
          // The cell at 1792 is 16 * 112, below the sixteen rows of thumbnails on the sheet: the
          // look of a locked entry.
          unseen_locked = shows_cell(*cg_thumbs, 0, 1792, 555, 320);
          right_click(400, 300);
          go(kToReplay);
        }
        break;
      case kToReplay:
        if (age == 40) click(300, 368);  // the scene replay
        if (age == 41) go(kReplayPage);
        break;
      case kReplayPage:
        if (age == 60) snap();
        if (snapped()) {
          replay_page = shows(*scene_page, kPageGaps);
          replay_unlocked = shows_cell(*scene_thumbs, 0, 0, 105, 205);  // B010
          // Inside the cell just checked, 70 right of and 50 below its corner at 105, 205.
          click(175, 255);
          go(kReplaying);
        }
        break;
      case kReplaying:
        // ReplayMode is false both before the scene starts and after it ends; replayed tells the
        // two apart.
        if (ReplayMode) {
          replayed = true;
          replay_text = MenuCommandText(kCmdTitle);
          if (TextShown && age % 20 == 19) click(400, 300);
        } else if (replayed) {
          // Asks again whenever no request is open, until the page is seen.
          if (!shot.Asked()) snap();
          if (snapped() && shows(*scene_page, kPageGaps)) {
            back_on_page = true;
            text_after = MenuCommandText(kCmdTitle);
            right_click(400, 300);  // the replay page closes
            go(kLeaving);
          }
        }
        break;
      case kLeaving:
        if (age == 40) right_click(400, 300);  // the extras menu closes
        // Forty frames after the right click, so that the menu has time to close first.
        if (age == 80) quit();
        break;
      case kQuitting:
        break;
    }
  };
  PlayWithin(kPatienceMs, step, quit, [&] { return stage == kQuitting; });
  EXPECT_TRUE(logo_seen);
  EXPECT_TRUE(title_seen);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(roll_seen);
  EXPECT_TRUE(title_again);
  EXPECT_TRUE(seen_unlocked);
  EXPECT_TRUE(unseen_locked);
  EXPECT_TRUE(replay_page);
  EXPECT_TRUE(replay_unlocked);
  EXPECT_TRUE(replayed);
  EXPECT_EQ(replay_text, "再生メニューに戻る(&X)");
  EXPECT_TRUE(back_on_page);
  EXPECT_EQ(text_after, "タイトルに戻る(&X)");
}

}  // namespace
