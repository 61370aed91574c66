// The title screen's buttons and their 200-pixel hits, the prologue question,
// the load dialog's answers, the two submenus, and the requests that end it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/menu_resource.h"
#include "base/exception_handle.h"
#include "script/media/sound_by_name.h"
#include "script/save/system_data.h"
#include "script/screens/title_screen.h"
#include "script/state/game_state.h"
#include "sound/stream_channel.h"
#include "tests/script/sound_folder.h"
#include "tests/script/title_screens_fixture.h"
#include "widget/image_view.h"

namespace {

constexpr uint32_t kBackground = 0xFF203040;

// Screen points of the title's buttons (inside their 200-pixel hits).
constexpr int kButtonX = 188;
// The sheet rows and the screen rows share a 48-pixel step, so row 1 is clicked at y 368 and row 5
// at y 560. The submenus' back button is also at 560.
int ButtonY(int row) { return 320 + 48 * row; }

// Gives each test a synthetic title sheet in which every button look has a colour of its own, plus
// four music files, so that a pixel read from the screen tells which menu, row and look was drawn.
class TitleTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Column c's row r: its normal look in sheet column 2c, its highlight in 2c + 1.
    std::vector<Band> cells;
    // Column c is one menu: 0 the title, 1 the settings, 2 the extras. For c = 1 and r = 2 the
    // normal look is at (256, 704) in CellColour(2, 2) and the highlight at (256, 1000) in
    // CellColour(3, 2).
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 6; ++r) {
        cells.push_back({{256 * c, 608 + 48 * r, 256 * c + 248, 656 + 48 * r}, CellColour(2 * c, r)});
        cells.push_back({{256 * c, 904 + 48 * r, 256 * c + 248, 952 + 48 * r}, CellColour(2 * c + 1, r)});
      }
    }
    WriteBands("title/title", 800, 1192, kBackground, cells);
    sounds.emplace(folder, std::initializer_list<const char*>{"bgm/BGM01", "bgm/BGM02", "bgm/BGM03", "bgm/BGM04"});
    // Both are global state that an earlier test can leave set.
    SkipPrologue = 0;
    SetPendingLoadSlot(0);
  }
  void TearDown() override {
    // The sound folder was built on the base fixture's folder, so it goes before the base is torn
    // down.
    sounds.reset();
    ScreenTest::TearDown();
  }
  std::optional<SoundFolder> sounds;
};

// A scheduled press. The table test counts its frame from the start of the case, since the
// window's frame counter runs on from one case to the next.
struct Click {
  int frame, x, y;
  bool right = false;
};

// Runs the title once per row of the table. A new game returns 1, an exit 0 and a loaded slot its
// number plus 2, so answer 4 gives 6. Cases whose first click must leave the title running end
// with a click on the exit button; the frame check then proves that the earlier click did not end
// it.
TEST_F(TitleTest, EachButtonGivesItsResultAndMissesDoNothing) {
  constexpr int kYes[2] = {320, 210}, kNo[2] = {450, 210};
  struct Case {
    const char* name;
    bool prologue_seen;
    int32_t dialog_answer;  // -2: no load dialog hook
    std::vector<Click> clicks;
    int32_t result;
    int32_t skip;
    int dialogs;
  } cases[] = {
      {"new game", false, -2, {{20, kButtonX, ButtonY(1)}}, 1, 0, 0},
      {"skip: yes", true, -2, {{20, kButtonX, ButtonY(1)}, {30, kYes[0], kYes[1]}}, 1, 1, 0},
      {"skip: no", true, -2, {{20, kButtonX, ButtonY(1)}, {30, kNo[0], kNo[1]}}, 1, 0, 0},
      {"load", false, 4, {{20, kButtonX, ButtonY(2)}}, 6, 0, 1},
      {"load cancelled", false, -1, {{20, kButtonX, ButtonY(2)}, {26, kButtonX, ButtonY(5)}}, 0, 0, 1},
      {"no load dialog", false, -2, {{20, kButtonX, ButtonY(2)}, {26, kButtonX, ButtonY(5)}}, 0, 0, 0},
      {"exit", false, -2, {{20, kButtonX, ButtonY(5)}}, 0, 0, 0},
      // Right of the 200-pixel hit, a right click on a button, below the buttons.
      {"misses",
       false,
       -2,
       {{20, 300, 320}, {26, 290, ButtonY(1)}, {32, kButtonX, ButtonY(1), true}, {38, kButtonX, 590},
        {44, kButtonX, ButtonY(5)}},
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    ResetSystemData();
    // This flag decides whether the new game button asks its question. Without it one click is
    // enough; with it the screen waits for the second click, on yes or no.
    if (c.prologue_seen) SetReadFlag(kPrologueDoneFlag);
    int dialogs = 0;
    // The hook captures this iteration's locals by reference, so the previous case's hook must be
    // gone before the title runs again.
    Hooks().save_load.SaveLoadDialog = nullptr;
    if (c.dialog_answer != -2) {
      Hooks().save_load.SaveLoadDialog = [&](int32_t mode) {
        EXPECT_EQ(mode, 1);
        ++dialogs;
        return c.dialog_answer;
      };
    }
    const int start = window.Frame();
    // TitleScreen runs its own frame loop and returns only when the screen ends, so all input is
    // scheduled before the call.
    for (const Click& k : c.clicks) {
      if (k.right)
        RightClickAt(start + k.frame, k.x, k.y);
      else
        ClickAt(start + k.frame, k.x, k.y);
    }
    const int base = ViewCount();
    // A marker neither answer can produce: if it is still 7 afterwards, the title did not write
    // the variable. Only results of 1 may change it.
    SkipPrologue = 7;
    EXPECT_EQ(TitleScreen(), c.result) << c.name;
    EXPECT_EQ(SkipPrologue, c.result == 1 ? c.skip : 7) << c.name;
    EXPECT_EQ(dialogs, c.dialogs) << c.name;
    // Chosen at the last click, then 16 frames of fade-out.
    EXPECT_EQ(window.Frame(), start + c.clicks.back().frame + 1 + 16) << c.name;
    EXPECT_EQ(ViewCount(), base) << c.name;
    EXPECT_FALSE(IsStreamPlaying(kMusicChannel)) << c.name;
    // The next case must start with both buttons up, or a held button could hide its first press.
    window.SetMouseButton(0, false);
    window.SetMouseButton(1, false);
    Pump(3);
  }
}

// Samples the top view's opacity once a frame and reads the screen at two moments. The cursor
// reaches button 1 at frame 21, after the normal looks are read at frame 20 and before the
// highlight is read at frame 24.
TEST_F(TitleTest, FadesInOverSixteenFramesHighlightsAndPlaysTheTitleMusic) {
  std::vector<int> opacities;
  each_frame = [&] {
    if (ImageView* top = TopView()) opacities.push_back(static_cast<int>(top->GetImageNode().GetDrawParams().opacity));
  };
  std::vector<uint32_t> normal;
  uint32_t lit = 0, background = 0;
  std::string music;
  window.At(20, [&](plat::HeadlessWindow&) {
    for (int r = 0; r < 6; ++r) normal.push_back(Colour(100, ButtonY(r)));
    background = Colour(400, 100);
    music = SoundChannelRecord[kMusicChannel].Name;
  });
  window.CursorAt(21, kButtonX, ButtonY(1));
  window.At(24, [&](plat::HeadlessWindow&) { lit = Colour(100, ButtonY(1)); });
  ClickAt(26, kButtonX, ButtonY(5));
  EXPECT_EQ(TitleScreen(), 0);
  ASSERT_GE(opacities.size(), 16u);
  // Sixteen steps of 17 run from 0 to exactly 255.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(opacities[i], 17 * i) << i;
  // Counted from the end, because the number of fully opaque frames in between depends on when the
  // exit is clicked.
  EXPECT_EQ(std::vector<int>(opacities.end() - 16, opacities.end()),
            (std::vector<int>{255, 238, 221, 204, 187, 170, 153, 136, 119, 102, 85, 68, 51, 34, 17, 0}));
  ASSERT_EQ(normal.size(), 6u);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(normal[r], CellColour(0, r) & 0xFFFFFF) << r;
  EXPECT_EQ(lit, CellColour(1, 1) & 0xFFFFFF);
  EXPECT_EQ(background, kBackground & 0xFFFFFF);
  EXPECT_EQ(music, "BGM01");
}

// The slot is pending in all three cases, but only request 2 turns it into a result, 7 + 2 = 9;
// the other requests give -1. The fade-out starts from the opacity reached so far, not from 255,
// so it takes 6 frames here instead of 16.
TEST_F(TitleTest, ARequestDuringTheFadeInEndsTheScreen) {
  struct Case {
    int32_t request_word;
    int32_t result;
  } cases[] = {{2, 7 + 2}, {1, -1}, {3, -1}};
  for (const Case& c : cases) {
    const int start = window.Frame();
    window.At(start + 5, [&](plat::HeadlessWindow&) {
      SetPendingLoadSlot(7);
      RequestWord = c.request_word;
    });
    const int base = ViewCount();
    EXPECT_EQ(TitleScreen(), c.result) << c.request_word;
    // Taken at frame 5 (at opacity 85), then down 85, 68, .., 0.
    EXPECT_EQ(window.Frame(), start + 5 + 6) << c.request_word;
    EXPECT_EQ(ViewCount(), base);
    EXPECT_FALSE(IsStreamPlaying(kMusicChannel));
  }
}

// Opens the three dialogs in turn, then leaves the menu both ways, by its back button and by a
// right click. The final frame count fails if either way also ends the title.
TEST_F(TitleTest, SettingsMenuOpensItsDialogsAndGoesBack) {
  std::vector<int> opened;
  Hooks().dialogs.SystemSettingsDialog = [&] { opened.push_back(0); };
  Hooks().dialogs.SoundSettingsDialog = [&] { opened.push_back(1); };
  Hooks().dialogs.HeroNameDialog = [&] { opened.push_back(2); };
  int menu_views = 0;
  std::vector<uint32_t> looks;  // rows 0..2 and back
  const int base = ViewCount();
  ClickAt(20, kButtonX, ButtonY(3));
  window.At(24, [&](plat::HeadlessWindow&) {
    // Seven views are the title's background and six buttons; four are the menu's three rows and
    // its back button.
    menu_views = ViewCount() - base;
    for (int y : {ButtonY(0), ButtonY(1), ButtonY(2), 560}) looks.push_back(Colour(100, y));
  });
  // At x 320 a title button would not be hit, so these clicks work only while the submenu is up.
  // The back click at y 560 is level with the title's exit button and must not trigger it.
  ClickAt(26, 320, ButtonY(0));  // 248 wide: x 320 is inside
  ClickAt(32, 320, ButtonY(1));
  ClickAt(38, 320, ButtonY(2));
  ClickAt(44, 320, 560);  // back
  ClickAt(50, kButtonX, ButtonY(3));
  RightClickAt(56, 400, 100);  // back
  ClickAt(62, kButtonX, ButtonY(5));
  EXPECT_EQ(TitleScreen(), 0);
  EXPECT_EQ(menu_views, 7 + 4);  // the six title buttons are hidden, not deleted
  EXPECT_EQ(looks, (std::vector<uint32_t>{CellColour(2, 0) & 0xFFFFFF, CellColour(2, 1) & 0xFFFFFF,
                                          CellColour(2, 2) & 0xFFFFFF, CellColour(2, 5) & 0xFFFFFF}));
  EXPECT_EQ(opened, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(window.Frame(), 62 + 1 + 16);
}

// Visits the gallery, the replay and the music room, and samples the music and the title's
// background inside each and after two of the returns.
TEST_F(TitleTest, TheExtrasMenuRunsEachScreenWithItsMusicAndBackground) {
  WritePicture("title/cg_p1", 0xFF102040, 800, 656);
  WritePicture("title/cg_thumb1", 0xFF505050, 284, 1897);
  WritePicture("title/s_p1", 0xFF102040, 800, 656);
  WritePicture("title/s_thumb1", 0xFF505050, 284, 1337);
  WritePicture("title/bgm_mode", 0xFF101010, 800, 860);
  std::vector<uint32_t> looks;  // rows 0..2 and back
  struct Seen {
    std::string music;
    bool playing;
    bool background;
  };
  std::vector<Seen> seen;
  const int base = ViewCount();  // the title's background is the next view
  // Schedules one sample. Views that existed before the title come first among the children, so
  // stepping over base of them lands on the title's background. The name and the playing state are
  // kept apart because a stopped channel still holds its last name.
  auto see = [&](int frame) {
    window.At(frame, [&](plat::HeadlessWindow&) {
      Node* background = MainView()->FirstChild();
      for (int i = 0; i < base; ++i) background = background->NextSibling();
      seen.push_back({SoundChannelRecord[kMusicChannel].Name, IsStreamPlaying(kMusicChannel),
                      background->IsShown()});
    });
  };
  ClickAt(20, kButtonX, ButtonY(4));
  window.At(24, [&](plat::HeadlessWindow&) {
    for (int y : {ButtonY(0), ButtonY(1), ButtonY(2), 560}) looks.push_back(Colour(100, y));
  });
  ClickAt(26, 320, ButtonY(0));  // the gallery
  see(32);
  RightClickAt(34, 400, 300);
  see(40);
  ClickAt(42, 320, ButtonY(1));  // the replay
  see(48);
  RightClickAt(50, 400, 300);
  ClickAt(58, 320, ButtonY(2));  // the music room
  see(64);
  RightClickAt(66, 400, 300);
  see(72);
  ClickAt(74, 320, 560);  // back
  ClickAt(80, kButtonX, ButtonY(5));
  EXPECT_EQ(TitleScreen(), 0);
  EXPECT_EQ(looks, (std::vector<uint32_t>{CellColour(4, 0) & 0xFFFFFF, CellColour(4, 1) & 0xFFFFFF,
                                          CellColour(4, 2) & 0xFFFFFF, CellColour(4, 5) & 0xFFFFFF}));
  ASSERT_EQ(seen.size(), 5u);
  // Only the gallery changes the music; leaving it brings BGM01 back. The replay keeps BGM01
  // playing, and the music room starts in silence, with BGM01 restarted on return.
  const Seen expected[] = {{"BGM02", true, false},   // the gallery
                           {"BGM01", true, true},    // back in the menu
                           {"BGM01", true, false},   // the replay
                           {"BGM01", false, true},   // the music room: stopped before it
                           {"BGM01", true, true}};   // back in the menu
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].music, expected[i].music) << i;
    EXPECT_EQ(seen[i].playing, expected[i].playing) << i;
    EXPECT_EQ(seen[i].background, expected[i].background) << i;
  }
  EXPECT_EQ(window.Frame(), 80 + 1 + 16);
}

// The page is read at frame 25, while the manual is open; the right click at 27 closes it, so that
// the exit click at 33 reaches the title.
TEST_F(TitleTest, TheManualButtonOpensTheManual) {
  WriteManual();
  uint32_t page = 0;
  ClickAt(20, kButtonX, ButtonY(0));
  window.At(25, [&](plat::HeadlessWindow&) { page = Colour(100, 100); });
  RightClickAt(27, 100, 100);
  ClickAt(33, kButtonX, ButtonY(5));
  EXPECT_EQ(TitleScreen(), 0);
  EXPECT_EQ(page, kPageColours[0] & 0xFFFFFF);
}

// The exception must leave nothing behind: the view count is back to its earlier value and no
// music plays.
TEST_F(TitleTest, AMissingTitlePictureIsTheFileNotFoundRecord) {
  std::filesystem::remove(folder.File("data/title/title.png"));
  const int base = ViewCount();
  try {
    TitleScreen();
    ADD_FAILURE();
  } catch (const ExceptionHandle& e) {
    EXPECT_STREQ(e.Message, "Script Error: file not found 'title/title'.");
  }
  EXPECT_EQ(ViewCount(), base);
  EXPECT_FALSE(IsStreamPlaying(kMusicChannel));
}

}  // namespace
