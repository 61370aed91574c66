// The gallery's lock states and series, the layers of a composed picture, the
// music room's restart rules, and the scene replay with its menu and mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/menu_resource.h"
#include "base/exception_handle.h"
#include "script/media/sound_by_name.h"
#include "script/run/game_interpreter.h"
#include "script/save/system_data.h"
#include "script/screens/title_extras.h"
#include "script/state/game_state.h"
#include "sound/stream_channel.h"
#include "tests/script/sound_folder.h"
#include "tests/script/title_screens_fixture.h"

namespace {

// Runs the gallery, the composed pictures, the music room and the scene replay as blocking calls.
// A test first queues cursor moves, clicks and samplers at frame numbers, then calls the screen,
// and checks what the samplers collected once it has returned or thrown. Tiles and buttons of the
// generated sheets have colours of their own, so one pixel tells which of them was drawn and in
// which state. The view count before and after a call shows whether the screen took its views
// away.
constexpr uint32_t kPage = 0xFF102040, kLocked = 0xFF505050, kMusicRoomBackground = 0xFF101010;

// Adds the music tracks and the artwork of the extras screens to the screen fixture. Each test
// writes only the sheets that its screen loads.
class ExtrasTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    sounds.emplace(folder, std::initializer_list<const char*>{"bgm/BGM01", "bgm/BGM02", "bgm/BGM03", "bgm/BGM04"});
  }
  void TearDown() override {
    // ReplayTest points this global at its own member, so it is cleared before the fixture is
    // destroyed.
    RunningInterpreter = nullptr;
    sounds.reset();
    ScreenTest::TearDown();
  }
  // A page with its back button's looks, and a thumbnail sheet of rows (row
  // k: Thumb(k) and its highlight ThumbLit(k)) and the locked tile.
  void WriteThumbnailPage(const std::string& page, const std::string& sheet, int locked_row) {
    WriteBands(page, 800, 656, kPage, {{{696, 608, 744, 656}, 0xFF0000FF}, {{744, 608, 792, 656}, 0xFFFF0000}});
    // The locked tile is in the row after the last thumbnail and has no highlight beside it. With
    // 16 rows it starts at 112 * 16 = 1792.
    std::vector<Band> cells = {{{0, 112 * locked_row, 140, 112 * locked_row + 105}, kLocked}};
    for (int k = 0; k < locked_row; ++k) {
      cells.push_back({{0, 112 * k, 140, 112 * k + 105}, CellColour(0, k)});
      cells.push_back({{144, 112 * k, 284, 112 * k + 105}, CellColour(1, k)});
    }
    WriteBands(sheet, 284, 112 * locked_row + 105, 0xFF000000, cells);
  }
  // The music room's sheet: track i's look in cell (0, i), the back button's in (1, 0).
  void WriteMusicRoomSheet() {
    std::vector<Band> cells = {{{608, 608, 656, 656}, CellColour(1, 0)}};
    // Looks are 60 pixels high at a step of 64, so track 1, counted from 0, fills the rows 672 to
    // 732.
    for (int i = 0; i < 4; ++i) cells.push_back({{0, 608 + 64 * i, 600, 668 + 64 * i}, CellColour(0, i)});
    WriteBands("title/bgm_mode", 800, 860, kMusicRoomBackground, cells);
  }
  // The alpha byte is dropped because the sampled colours are compared without it.
  static uint32_t Thumb(int k) { return CellColour(0, k) & 0xFFFFFF; }
  static uint32_t ThumbLit(int k) { return CellColour(1, k) & 0xFFFFFF; }
  std::optional<SoundFolder> sounds;
};

// Position p of the gallery's four-by-four grid: a point inside it.
int GalleryX(int p) { return 105 + 150 * (p % 4) + 70; }
// Position 14 is column 2, row 3, which gives the point (105 + 300 + 70, 90 + 345 + 50) = (475,
// 485).
int GalleryY(int p) { return 90 + 115 * (p / 4) + 50; }

TEST_F(ExtrasTest, GalleryShowsSeenSeriesAndOnlyThoseLightUpOrOpen) {
  WriteThumbnailPage("title/cg_p1", "title/cg_thumb1", 16);
  WritePicture("B140000", 0xFFC08020);
  // One code is in lower case, as seen codes are matched without regard to case.
  SeenCgList = {"B14", "b01"};
  const int base = ViewCount();
  struct Seen {
    uint32_t b01, b07, b14;
  } first{}, hovered{}, hovered_locked{};
  uint32_t series = 0, again = 0, back = 0;
  std::string music;
  // The samplers start at frame 5, when the page is already drawn, and each later one runs a few
  // frames after the input it checks.
  window.At(5, [&](plat::HeadlessWindow&) {
    first = {Colour(GalleryX(0), GalleryY(0)), Colour(GalleryX(1), GalleryY(1)), Colour(GalleryX(14), GalleryY(14))};
    music = SoundChannelRecord[kMusicChannel].Name;
  });
  window.CursorAt(6, GalleryX(0), GalleryY(0));
  window.At(9, [&](plat::HeadlessWindow&) { hovered.b01 = Colour(GalleryX(0), GalleryY(0)); });
  window.CursorAt(10, GalleryX(1), GalleryY(1));
  window.At(13, [&](plat::HeadlessWindow&) {
    // B14 is not sampled here, so its field is simply 0.
    hovered_locked = {Colour(GalleryX(0), GalleryY(0)), Colour(GalleryX(1), GalleryY(1)), 0};
  });
  ClickAt(14, GalleryX(1), GalleryY(1));  // locked: nothing
  ClickAt(20, GalleryX(14), GalleryY(14));  // B14: its one picture
  window.At(25, [&](plat::HeadlessWindow&) { series = Colour(400, 300); });
  ClickAt(27, 100, 100);  // the next picture: the same again
  window.At(32, [&](plat::HeadlessWindow&) { again = Colour(400, 300); });
  RightClickAt(34, 100, 100);  // back to the thumbnails
  window.At(39, [&](plat::HeadlessWindow&) { back = Colour(GalleryX(14), GalleryY(14)); });
  ClickAt(41, 740, 560);  // the back button
  CgGallery();
  // The click on the back button at frame 41 must be what ends the gallery: an earlier end would
  // mean that the locked tile or the right click had closed it.
  EXPECT_EQ(window.Frame(), 42);
  EXPECT_EQ(first.b01, Thumb(0));
  EXPECT_EQ(first.b07, kLocked & 0xFFFFFF);
  EXPECT_EQ(first.b14, Thumb(14));
  EXPECT_EQ(hovered.b01, ThumbLit(0));
  EXPECT_EQ(hovered_locked.b01, Thumb(0));   // the pointer left it
  EXPECT_EQ(hovered_locked.b07, kLocked & 0xFFFFFF);  // locked: no highlight
  EXPECT_EQ(series, 0xC08020u);
  EXPECT_EQ(again, 0xC08020u);
  EXPECT_EQ(back, Thumb(14));
  EXPECT_EQ(music, "BGM02");
  // The gallery must leave no view of its own behind.
  EXPECT_EQ(ViewCount(), base);
}

TEST_F(ExtrasTest, EachSeenSeriesShowsItsOwnRowAndHighlight) {
  WriteThumbnailPage("title/cg_p1", "title/cg_thumb1", 16);
  // The codes are listed in the order of the grid, so position p must show row p. That order does
  // not depend on what was seen: B14 stands at position 14 even when only two series are known.
  SeenCgList = {"B01", "B07", "B02", "B03", "B04", "B09", "B08", "B05",
                "B06", "B10", "B15", "B16", "B12", "B11", "B14", "B13"};
  std::vector<uint32_t> tiles, lit;
  window.At(5, [&](plat::HeadlessWindow&) {
    for (int p = 0; p < 16; ++p) tiles.push_back(Colour(GalleryX(p), GalleryY(p)));
  });
  for (int p = 0; p < 16; ++p) {
    // Each tile gets three frames, with the cursor at 6 + 3p and the sample at 8 + 3p. The last
    // sample is at frame 53, before the right click at 60 leaves.
    window.CursorAt(6 + 3 * p, GalleryX(p), GalleryY(p));
    window.At(8 + 3 * p, [&, p](plat::HeadlessWindow&) { lit.push_back(Colour(GalleryX(p), GalleryY(p))); });
  }
  RightClickAt(60, 400, 300);
  CgGallery();
  std::vector<uint32_t> rows, lit_rows;
  for (int p = 0; p < 16; ++p) {
    rows.push_back(Thumb(p));
    lit_rows.push_back(ThumbLit(p));
  }
  EXPECT_EQ(tiles, rows);
  EXPECT_EQ(lit, lit_rows);
}

TEST_F(ExtrasTest, GalleryWithNothingSeenShowsOnlyLockedTilesAndARightClickLeaves) {
  WriteThumbnailPage("title/cg_p1", "title/cg_thumb1", 16);
  std::vector<uint32_t> tiles;
  window.At(5, [&](plat::HeadlessWindow&) {
    for (int p = 0; p < 16; ++p) tiles.push_back(Colour(GalleryX(p), GalleryY(p)));
  });
  ClickAt(7, GalleryX(3), GalleryY(3));
  RightClickAt(12, 400, 300);
  CgGallery();
  // Had the click at frame 7 opened a picture, the right click at 12 would only have returned to
  // the thumbnails. An end at frame 13 shows that the locked tile did nothing.
  EXPECT_EQ(window.Frame(), 13);
  EXPECT_EQ(tiles, std::vector<uint32_t>(16, kLocked & 0xFFFFFF));
}

// Each layer is opaque below its own line and clear above it, so the row a
// colour shows in tells which layers were drawn and in what order.
TEST_F(ExtrasTest, ComposedPicturesDrawTheBaseThenEachLayerInOrder) {
  const uint32_t base = 0xFF202020;
  const uint32_t layers[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  // Each of the last four digits of B111314 names a layer with the other digits set to zero: 1
  // gives B111000, 3 gives B110300, 1 gives B110010 and 4 gives B110004. A digit of zero adds no
  // layer, so B140000 is its base alone.
  const char* const names[4] = {"B111000", "B110300", "B110010", "B110004"};
  WritePicture("B110000", base);
  // Layer i starts at y = 100 * (i + 1). At y 250 the first two cover the base and the second one
  // shows; at y 450 all four overlap and the last wins.
  for (int i = 0; i < 4; ++i) WriteBands(names[i], 800, 600, 0, {{{0, 100 * (i + 1), 800, 600}, layers[i]}});
  WritePicture("B140000", 0xFF808080);
  struct Case {
    const char* name;
    std::vector<uint32_t> rows;  // at y = 50, 150, 250, 350, 450
  } cases[] = {
      {"B111314", {base, layers[0], layers[1], layers[2], layers[3]}},
      {"B140000", std::vector<uint32_t>(5, 0xFF808080)},
  };
  for (const Case& c : cases) {
    for (bool right : {false, true}) {
      std::vector<uint32_t> rows;
      // The window's frame count runs on through the loop, so every event is placed relative to
      // this frame.
      const int start = window.Frame();
      window.At(start + 2, [&](plat::HeadlessWindow&) {
        // Alpha is set because the expected colours carry it.
        for (int y = 50; y < 500; y += 100) rows.push_back(ScreenPixel(400, y) | 0xFF000000);
      });
      if (right)
        RightClickAt(start + 4, 400, 300);
      else
        ClickAt(start + 4, 400, 300);
      const int views = ViewCount();
      // A right click returns 0 and a left click 1, which lets a caller tell leaving from moving
      // on to the next picture.
      EXPECT_EQ(ComposeGalleryPicture(c.name), right ? 0 : 1) << c.name;
      EXPECT_EQ(rows, c.rows) << c.name;
      EXPECT_EQ(ViewCount(), views);
      // The picture closes on the press, so the buttons are released and a few frames pumped;
      // otherwise the next case would begin with a button still down.
      window.SetMouseButton(0, false);
      window.SetMouseButton(1, false);
      Pump(3);
    }
  }
  // A layer that is not there is the file-not-found record.
  std::filesystem::remove(folder.File("data/B110300.png"));
  const int views = ViewCount();
  try {
    ComposeGalleryPicture("B111314");
    ADD_FAILURE();
  } catch (const ExceptionHandle& e) {
    EXPECT_STREQ(e.Message, "Script Error: file not found 'B110300'.");
  }
  // The base and the first layer were found before the error, yet no view may remain after the
  // throw.
  EXPECT_EQ(ViewCount(), views);
}

TEST_F(ExtrasTest, MusicRoomButtonsShowTheirOwnLooks) {
  WriteMusicRoomSheet();
  std::vector<uint32_t> looks;
  // The four tracks stand 105 pixels apart, and the last point is on the back button.
  const int at[][2] = {{400, 150}, {400, 255}, {400, 360}, {400, 465}, {745, 560}};
  for (int i = 0; i < 5; ++i) {
    window.CursorAt(3 + 3 * i, at[i][0], at[i][1]);
    window.At(5 + 3 * i, [&, i](plat::HeadlessWindow&) { looks.push_back(Colour(at[i][0], at[i][1])); });
  }
  // The last look is sampled at frame 5 + 3 * 4 = 17, so leaving at 20 cuts none off.
  RightClickAt(20, 400, 560);
  MusicRoom();
  EXPECT_EQ(looks, (std::vector<uint32_t>{CellColour(0, 0) & 0xFFFFFF, CellColour(0, 1) & 0xFFFFFF,
                                          CellColour(0, 2) & 0xFFFFFF, CellColour(0, 3) & 0xFFFFFF,
                                          CellColour(1, 0) & 0xFFFFFF}));
}

TEST_F(ExtrasTest, MusicRoomStartsATrackOnceShowsButtonsUnderThePointerAndForgetsOnLeaving) {
  const uint32_t background = kMusicRoomBackground, button = CellColour(0, 0);
  WriteMusicRoomSheet();
  const SoundStream* first = nullptr;
  bool same = false, other = false;
  uint32_t hidden = 0, shown = 0, left = 0;
  // Sampled before the pointer arrives: a track's button is drawn only while the pointer is over
  // it.
  window.At(3, [&](plat::HeadlessWindow&) { hidden = Colour(400, 150); });
  window.CursorAt(4, 400, 150);
  window.At(6, [&](plat::HeadlessWindow&) { shown = Colour(400, 150); });
  ClickAt(7, 400, 150);  // track 1
  window.At(10, [&](plat::HeadlessWindow&) { first = SoundFolder::Source(kMusicChannel); });
  ClickAt(12, 400, 150);  // track 1 again: not restarted
  // The same source pointer means that the second click left the stream running.
  window.At(15, [&](plat::HeadlessWindow&) { same = SoundFolder::Source(kMusicChannel) == first; });
  // This click also takes the pointer off the button, so the sample at frame 20 finds the
  // background again.
  ClickAt(17, 50, 50);   // the background: nothing
  window.At(20, [&](plat::HeadlessWindow&) { left = Colour(400, 150); });
  ClickAt(22, 400, 255);  // track 2
  window.At(25, [&](plat::HeadlessWindow&) {
    other = SoundFolder::Source(kMusicChannel) != first && SoundChannelRecord[kMusicChannel].Name == "BGM02";
  });
  RightClickAt(27, 400, 300);
  const int base = ViewCount();
  MusicRoom();
  EXPECT_EQ(hidden, background & 0xFFFFFF);
  EXPECT_EQ(shown, button & 0xFFFFFF);
  EXPECT_EQ(left, background & 0xFFFFFF);
  EXPECT_NE(first, nullptr);
  EXPECT_TRUE(same);
  EXPECT_TRUE(other);
  EXPECT_FALSE(IsStreamPlaying(kMusicChannel));
  // The name has to be cleared as well as the stream stopped, because music under an unchanged
  // name is not started again.
  EXPECT_EQ(SoundChannelRecord[kMusicChannel].Name, "");
  EXPECT_EQ(ViewCount(), base);
  // Back again, the same track starts once more; the back button leaves.
  ClickAt(window.Frame() + 3, 400, 255);
  window.At(window.Frame() + 6, [&](plat::HeadlessWindow&) { other = IsStreamPlaying(kMusicChannel); });
  ClickAt(window.Frame() + 8, 740, 560);
  MusicRoom();
  EXPECT_TRUE(other);
}

// Opens the replay page over a small compiled script and notes the menu's text in each frame of a
// replay, so that a test can check both the replay itself and what it gives back.
class ReplayTest : public ExtrasTest {
 protected:
  void SetUp() override {
    ExtrasTest::SetUp();
    WriteThumbnailPage("title/s_p1", "title/s_thumb1", 11);
    // B010 has one unlock inside the scene and others before its label and after its end. B040
    // shows a text that waits for a click, and B050 asks for a picture that is not there.
    game.Compile(
        ".SFS TOP\n\n.LAB B010\n.SFS B010\n.SFS SEEN\n.SED\n.SFS AFTER\n\n.LAB B040\n"
        "テキスト\n\n.LAB B050\n.GRP B990000\n",
        "_start.txt");
    // B060 is unlocked although the script has no such label, which is how the missing-label error
    // is reached.
    game.UnlockedScenes = {"B010", "B040", "B050", "B060"};
    RunningInterpreter = &game;
    // RunActLevels calls this once a frame; outside a replay nothing is noted.
    each_frame = [this] {
      if (ReplayMode) texts.push_back(MenuCommandText(kCmdTitle));
    };
  }
  // Checks that the replay gave back the menu's text and the mode.
  void ExpectRestored() {
    EXPECT_EQ(MenuCommandText(kCmdTitle), "タイトルに戻る(&X)");
    EXPECT_EQ(ReplayMode, 0);
  }
  // These are points inside the page's tiles, 150 pixels apart across and 115 down.
  static constexpr int kB010[2] = {175, 255}, kB040[2] = {325, 255}, kB02S[2] = {475, 255}, kB03S[2] = {625, 255};
  static constexpr int kB050[2] = {175, 370}, kB060[2] = {325, 370}, kB070[2] = {475, 370};
  GameInterpreter game;
  std::vector<std::string> texts;
};

TEST_F(ReplayTest, AReplayRunsTheSceneWithTheReplayMenuAndComesBack) {
  std::vector<uint32_t> tiles;
  window.At(3, [&](plat::HeadlessWindow&) {
    for (const auto& at : {kB010, kB040, kB02S, kB03S, kB050, kB060, kB070}) tiles.push_back(Colour(at[0], at[1]));
  });
  ClickAt(5, kB010[0], kB010[1]);
  uint32_t page = 0;
  window.At(12, [&](plat::HeadlessWindow&) { page = Colour(50, 50); });
  // The scene has ended by frame 14, so this right click leaves the page and lets SceneReplay
  // return.
  RightClickAt(14, 400, 300);
  const int base = ViewCount();
  SceneReplay();
  EXPECT_FALSE(texts.empty());
  // The loop alone would pass on an empty list, so the check above it makes sure that a replay did
  // run.
  for (const std::string& t : texts) EXPECT_EQ(t, kReplayMenuText);
  ExpectRestored();
  // Scene unlocks run in a replay (variables do not): the scene ran from its
  // label to its end.
  EXPECT_TRUE(game.IsSceneUnlocked("SEEN"));
  // AFTER follows the .SED that ends the scene, and TOP stands before the label where the replay
  // starts.
  EXPECT_FALSE(game.IsSceneUnlocked("AFTER"));
  EXPECT_FALSE(game.IsSceneUnlocked("TOP"));
  EXPECT_EQ(page, kPage & 0xFFFFFF);
  const uint32_t locked = kLocked & 0xFFFFFF;  // B02S, B03S and B070 are not unlocked
  // The thumbnail row follows the position on the page, not the number of unlocked scenes: B050
  // shows row 4 although two locked tiles come before it.
  EXPECT_EQ(tiles, (std::vector<uint32_t>{Thumb(0), Thumb(1), locked, locked, Thumb(4), Thumb(5), locked}));
  EXPECT_EQ(SoundChannelRecord[kMusicChannel].Name, "BGM01");
  EXPECT_EQ(ViewCount(), base);
}

TEST_F(ReplayTest, TheReplayMenuCommandReturnsToThePageAndALoadLeavesAsARequest) {
  // "再生メニューに戻る(&X)" while the scene waits for its click: back on
  // the replay page the debug window is greyed again.
  ClickAt(5, kB040[0], kB040[1]);
  bool debug_at_wait = false, debug_on_page = true;
  // By frame 35 the scene has reached its text and waits there, with the debug window enabled.
  window.At(35, [&](plat::HeadlessWindow&) { debug_at_wait = app.menu.Find(kCmdDebugWindow)->enabled; });
  // During a replay the title command goes back to the replay page, so SceneReplay keeps running.
  CommandAt(40, kCmdTitle);
  window.At(48, [&](plat::HeadlessWindow&) { debug_on_page = app.menu.Find(kCmdDebugWindow)->enabled; });
  RightClickAt(50, 400, 300);
  SceneReplay();
  ExpectRestored();
  // The call lasted past the right click at frame 50, so the menu command at 40 had not ended the
  // screen.
  EXPECT_GT(window.Frame(), 50);
  EXPECT_TRUE(debug_at_wait);
  EXPECT_FALSE(debug_on_page);
  EXPECT_FALSE(app.menu.Find(kCmdDebugWindow)->enabled);
  // A load chosen during the replay.
  const int start = window.Frame();
  ClickAt(start + 5, kB040[0], kB040[1]);
  window.At(start + 40, [](plat::HeadlessWindow&) {
    // The slot is set together with the request, which then leaves the replay as a ScriptException
    // carrying kRequestLoad.
    SetPendingLoadSlot(3);
    RequestWord = 2;
  });
  const int base = ViewCount();
  try {
    SceneReplay();
    ADD_FAILURE();
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.Code, kRequestLoad);
  }
  // The exception passes through SceneReplay, which must still restore the menu and the mode and
  // remove its views on the way out.
  ExpectRestored();
  EXPECT_EQ(ViewCount(), base);
}

TEST_F(ReplayTest, LockedScenesDoNothingAndErrorsLeaveWithEverythingGivenBack) {
  // B010 is left out here, so it is a locked tile although the script has its label.
  game.UnlockedScenes = {"B050", "B060"};
  struct Case {
    const int* at;
    const char* message;
  } cases[] = {
      {kB050, "Script Error: file not found 'B990000'."},  // an error inside the replayed run
      {kB060, "ラベルが見つかりません。[B060]"},            // a scene with no label
  };
  for (const Case& c : cases) {
    const int start = window.Frame();
    ClickAt(start + 5, kB010[0], kB010[1]);  // locked: nothing
    // The second click comes five frames later on the same page, so it also shows that the locked
    // tile did not leave it.
    ClickAt(start + 10, c.at[0], c.at[1]);
    const int base = ViewCount();
    try {
      SceneReplay();
      ADD_FAILURE() << c.message;
    } catch (const ExceptionHandle& e) {
      EXPECT_STREQ(e.Message, c.message);
    }
    // SEEN would be unlocked if the click on B010 had run its scene.
    EXPECT_FALSE(game.IsSceneUnlocked("SEEN"));
    ExpectRestored();
    EXPECT_EQ(ViewCount(), base);
    // The throw can come while the click is still held, so the button is released before the next
    // case starts.
    window.SetMouseButton(0, false);
    Pump(3);
  }
}

}  // namespace
