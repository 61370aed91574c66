// Runs of small scenarios: the result mapping and the teardown, the page
// wait with its read flags and snapshot, skip, auto and the side buttons,
// and the message text with the hero's names and the backlog.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "script/run/game_interpreter.h"
#include "script/run/message_commands.h"
#include "script/screens/game_message_window.h"
#include "script/state/scene_layers.h"
#include "tests/support/game_fixture.h"
#include "text/text_layer.h"
#include "widget/image_view.h"

namespace {

// Compiles short scenarios and runs them on the headless window, with input and checks scheduled
// by frame number beforehand, because Run returns only when the scenario has ended. The checks
// read the globals the interpreter works on, such as the backlog, the read flags and GameWindow.
// GameWindow exists only during a run, so what a test needs from it is copied into locals by a
// scheduled check and compared afterwards.
constexpr Point kSkipButton = {770, 470};
// Both points lie inside side button hit areas: y 470 in the second row, 464 to 488, and y 495 in
// the third, 488 to 512.
constexpr Point kAutoButton = {770, 495};

class PageWaitTest : public game_test::GameTest {
 protected:
  int32_t RunScenario(const char* text, int32_t start_page = -1) {
    game.Compile(text, "test.txt");
    return game.Run(start_page);
  }
  // Checks at that frame, while the scenario runs.
  void At(int frame, std::function<void()> check) {
    // The check may capture the test's locals by reference, since the run ends before they go out
    // of scope.
    window.At(frame, [check = std::move(check)](plat::HeadlessWindow&) { check(); });
  }
  GameInterpreter game;
};

// A blank line closes a page, so these are three pages of one message each.
constexpr char kThreePages[] = "　一。\n\n　二。\n\n　三。\n\n";

TEST_F(PageWaitTest, ResultsAndTeardown) {
  EXPECT_EQ(RunScenario(".PST A = 1\n"), 0);
  EXPECT_EQ(BaseLayer, nullptr);
  EXPECT_EQ(GameWindow, nullptr);
  EXPECT_EQ(ComposeSurface, nullptr);
  EXPECT_EQ(ScenePictureImage, nullptr);
}

TEST_F(PageWaitTest, LoadRequestGivesTheSlotStartMode) {
  SetPendingLoadSlot(4);
  At(20, [] { RequestWord = 2; });
  // The result is the slot plus 2: slot 4 gives 6 here, and the quick load from slot 90 gives 92
  // further down.
  EXPECT_EQ(RunScenario(kThreePages), 6);
  EXPECT_EQ(BaseLayer, nullptr);
}

TEST_F(PageWaitTest, TitleRequest) {
  At(20, [] { RequestWord = 1; });
  EXPECT_EQ(RunScenario(kThreePages), 1);
}

// The picture B990000 was not written, so .GRP throws in the middle of a page. The exception
// leaves Run, but the layers and the window are gone by then.
TEST_F(PageWaitTest, ErrorRecordsStillTakeTheSceneDown) {
  EXPECT_THROW(RunScenario("　一。\n.GRP B990000\n\n"), ExceptionHandle);
  EXPECT_EQ(BaseLayer, nullptr);
  EXPECT_EQ(GameWindow, nullptr);
}

TEST_F(PageWaitTest, PagesWithoutTextDoNotWait) {
  const int before = window.Frame();
  EXPECT_EQ(RunScenario(".PST A = 1\n\n.PST A = 2\n\n.PST A = 3\n"), 0);
  EXPECT_LT(window.Frame() - before, 5);
  EXPECT_TRUE(TestReadFlag(0));
  EXPECT_TRUE(TestReadFlag(1));
  // The script ends without a blank line after the third page, and that page is not marked as
  // read.
  EXPECT_FALSE(TestReadFlag(2));
  EXPECT_EQ(CurrentPage, 2);
  ASSERT_NE(PageStartVariables.Find(ScriptVar::kNumber, "A"), nullptr);
  // The snapshot is taken as a page starts: it holds the 2 set on the second page, not the 3 that
  // the last page sets afterwards.
  EXPECT_EQ(PageStartVariables.Find(ScriptVar::kNumber, "A")->Number, 2);
}

TEST_F(PageWaitTest, ClicksTurnThePages) {
  std::vector<size_t> shown;
  At(30, [&] { shown.push_back(BacklogList.Size()); });
  ClickAt(40, 300, 500);
  At(60, [&] { shown.push_back(BacklogList.Size()); });
  ClickAt(70, 300, 500);
  ClickAt(100, 300, 500);
  EXPECT_EQ(RunScenario(kThreePages), 0);
  EXPECT_EQ(shown, (std::vector<size_t>{1, 2}));
  EXPECT_TRUE(TestReadFlag(0) && TestReadFlag(1) && TestReadFlag(2));
}

// Pages count from 0 in the read flags. With 1 and 2 read, the skip from page 0 runs on and halts
// at the wait of page 2, since page 3 is unread. The backlog then holds pages 0, 1 and 2, and two
// clicks remain to turn pages 2 and 3.
TEST_F(PageWaitTest, SkipStopsAtAnUnreadPage) {
  CurrentSettings.TextSkip1 = 1;
  SetReadFlag(1);
  SetReadFlag(2);
  ClickAt(30, kSkipButton.x, kSkipButton.y);
  size_t shown = 0;
  int32_t mode = -1;
  At(150, [&] {
    shown = BacklogList.Size();
    mode = SkipMode;
  });
  ClickEvery(160, 20, 2);
  EXPECT_EQ(RunScenario("　一。\n\n　二。\n\n　三。\n\n　四。\n\n"), 0);
  EXPECT_EQ(shown, 3u);  // pages 1 and 2 skipped, page 3 unread
  EXPECT_EQ(mode, 0);
}

// No page is marked as read, so the button is hidden. The click on its place doesn't turn the page
// either: one entry is still there at frame 60.
TEST_F(PageWaitTest, SkipButtonHiddenBeforeAnUnreadPage) {
  CurrentSettings.TextSkip1 = 1;
  bool shown = true;
  At(20, [&] { shown = GameWindow->SideButton(SIDE_SKIP)->IsShown(); });
  ClickAt(30, kSkipButton.x, kSkipButton.y);  // does nothing
  size_t pages = 0;
  At(60, [&] { pages = BacklogList.Size(); });
  ClickEvery(80, 20, 3);
  RunScenario(kThreePages);
  EXPECT_FALSE(shown);
  EXPECT_EQ(pages, 1u);
}

TEST_F(PageWaitTest, AutoAdvancesAfterTwiceTheSkipWait) {
  MessageSkipMs = 600;
  ClickAt(20, kAutoButton.x, kAutoButton.y);
  std::vector<size_t> shown;
  int auto_frame = 0;
  At(21, [&] { auto_frame = window.Frame(); });
  // 16 ms frames: the 1200 ms wait takes 75 of them.
  At(21 + 60, [&] { shown.push_back(BacklogList.Size()); });
  // The second page is up by frame 81 and the third by 111. A wait of 75 frames begun near frame
  // 22 ends near 97, between the two samples.
  At(21 + 90, [&] { shown.push_back(BacklogList.Size()); });
  EXPECT_EQ(RunScenario(kThreePages), 0);
  EXPECT_EQ(shown, (std::vector<size_t>{2, 3}));
  EXPECT_GT(auto_frame, 0);
}

// The key is never released and nothing is clicked, so the held key alone must carry the run
// through all three pages.
TEST_F(PageWaitTest, HeldShiftSkips) {
  window.KeyAt(20, 0x2A, true);  // left Shift
  const int before = window.Frame();
  EXPECT_EQ(RunScenario(kThreePages), 0);
  EXPECT_LT(window.Frame() - before, 60);
}

TEST_F(PageWaitTest, SideButtonsCallTheirServices) {
  int backlog = 0, saves = 0;
  std::string notice;
  Services().page.BacklogView = [&] { ++backlog; };
  // Returns 1 on the first call, a result other than zero, and the notice then appears.
  Services().page.QuickSave = [&] { return ++saves; };
  Services().boxes.NoticeBox = [&](const char* text, uint32_t) { notice = text; };
  Services().boxes.YesNoBox = [](const char*) { return true; };
  Services().page.FindQuickSaveSlot = [] { return 90; };
  // The clicks at y 450, 520 and 545 fall in the first, fourth and fifth rows of the side buttons.
  ClickAt(20, 770, 450);
  ClickAt(30, 770, 520);
  ClickAt(40, 770, 545);  // quick load: the next frame ends the run
  EXPECT_EQ(RunScenario(kThreePages), 92);
  EXPECT_EQ(backlog, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(notice, "セーブしました");
}

TEST_F(PageWaitTest, ReplayHidesQuickSave) {
  ReplayMode = 1;
  int saves = 0;
  Services().page.QuickSave = [&] { return ++saves; };
  bool shown = true;
  At(20, [&] { shown = GameWindow->SideButton(SIDE_QUICKSAVE)->IsShown(); });
  ClickAt(30, 770, 520);
  ClickEvery(50, 20, 4);
  RunScenario(kThreePages);
  ReplayMode = 0;
  EXPECT_FALSE(shown);
  EXPECT_EQ(saves, 0);
}

// An ordinary run passes .SED and shows both messages; a replay ends there with one.
TEST_F(PageWaitTest, SedEndsOnlyAReplay) {
  ClickEvery(20, 20, 4);
  RunScenario("　一。\n.SED\n　二。\n\n");
  EXPECT_EQ(BacklogList.Size(), 2u);
  BacklogList.Clear();
  ReplayMode = 1;
  GameInterpreter replay;
  replay.Compile("　一。\n.SED\n　二。\n\n", "replay.txt");
  // The window goes on counting frames from the first run, so the clicks for the second are set
  // relative to the current frame.
  ClickEvery(window.Frame() + 20, 20, 4);
  replay.Run(-1);
  ReplayMode = 0;
  EXPECT_EQ(BacklogList.Size(), 1u);
}

TEST_F(PageWaitTest, RightButtonHidesTheWindowUntilTheNextClick) {
  window.MouseButtonAt(20, 1, true);
  window.MouseButtonAt(40, 1, false);
  std::vector<bool> shown;
  for (int f : {15, 30, 50, 70}) At(f, [&] { shown.push_back(GameWindow->Shown()); });
  // Releasing the right button at frame 40 doesn't bring the window back, as the sample at 50
  // shows. The click at 60 is spent on that, hence four clicks for three pages.
  ClickEvery(60, 20, 4);  // the first click only brings the window back
  EXPECT_EQ(RunScenario(kThreePages), 0);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));
}

TEST_F(PageWaitTest, AFontChangeRetypesTheMessage) {
  MessageWaitPercent = 400;  // 40 ms a character
  // Three characters at 40 ms take 120 ms, over seven frames of 16 ms, so the change at frame 3
  // falls while the first message is being typed.
  At(3, [] { SettingsChanged |= kChangedFontName; });
  ClickEvery(60, 20, 3);
  EXPECT_EQ(RunScenario(kThreePages), 0);
  EXPECT_EQ(SettingsChanged & kChangedFontName, 0);
  EXPECT_EQ(BacklogList.Size(), 3u);  // the retyped message adds no entry
}

TEST_F(PageWaitTest, DebugJumpAtThePageWait) {
  const int32_t saved = OptionDebug;
  OptionDebug = 1;
  // The request is made while the first page waits. The run goes on at the label LAST, so the page
  // that sets SKIPPED is never executed, and the interpreter clears the request itself.
  At(20, [this] {
    std::strcpy(game.JumpLabel, "LAST");
    game.JumpRequested = 1;
  });
  ClickEvery(30, 20, 3);
  RunScenario("　一。\n\n.PST SKIPPED = 1\n\n.LAB LAST\n.PST LAST = 1\n");
  OptionDebug = saved;
  EXPECT_EQ(game.JumpRequested, 0);
  EXPECT_EQ(GetScriptValue("SKIPPED", 0), 0);
  EXPECT_EQ(GetScriptValue("LAST", 0), 1);
}

TEST_F(PageWaitTest, TheWaitIconBlinksEvery200Ms) {
  std::vector<bool> shown;
  Point pos{};
  // 16 ms frames: the icon turns every 13th frame.
  for (int f : {10, 11, 24, 37}) {
    At(f, [&] {
      auto* icon = dynamic_cast<ImageView*>(GameWindow->LastChild());
      ASSERT_NE(icon, nullptr);
      shown.push_back(icon->IsShown());
      pos = icon->GetImageNode().Pos();
    });
  }
  ClickEvery(50, 20, 3);
  RunScenario(kThreePages);
  // An ASSERT inside a scheduled check leaves only that check, so this count catches a missing
  // icon before the indexing below.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  EXPECT_NE(shown[2], shown[3]);
  EXPECT_EQ(pos, (Point{752, 160}));
}

TEST_F(PageWaitTest, AtTheWaitOnlyTheIconsTurnsArePresented) {
  // Frames (from 12 on) after which the window presented.
  std::vector<int> presented;
  int seen = 0;
  for (int f = 12; f <= 64; ++f) {
    // The loop variable is captured by value because the check runs long after the loop has ended.
    At(f, [&, f] {
      const int presents = window.Canvas().Presents();
      if (f > 12 && presents != seen) presented.push_back(f);
      seen = presents;
    });
  }
  ClickAt(70, 300, 500);
  RunScenario("　一。\n\n");
  // Frame 12 only sets the starting count. The 52 frames from 13 to 64 hold exactly four turns of
  // 13 frames.
  ASSERT_EQ(presented.size(), 4u);
  for (size_t i = 1; i < presented.size(); ++i) EXPECT_EQ(presented[i] - presented[i - 1], 13);
}

TEST_F(PageWaitTest, TofClosesTheWindow) {
  std::vector<bool> shown;
  At(20, [&] { shown.push_back(GameWindow->Shown()); });
  ClickAt(30, 300, 500);
  // The click at 30 has turned to the page that opens with .TOF, and its message hasn't brought
  // the window back yet.
  At(40, [&] { shown.push_back(GameWindow->Shown()); });
  ClickAt(80, 300, 500);
  RunScenario("　一。\n\n.TOF\n.FLS 3\n　二。\n\n");
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(PageWaitTest, InterpreterMessages) {
  WriteText("note.txt", "loaded text");
  // The message's result is an integer that carries the address of the text.
  const char* text = reinterpret_cast<const char*>(
      game.OnMessage(GameInterpreter::kMessageLoadText, reinterpret_cast<intptr_t>("note.txt"), 0));
  EXPECT_STREQ(text, "loaded text");
  EXPECT_EQ(game.OnMessage(GameInterpreter::kMessageCloseNow, 0, 0), 1);  // no window: only the sounds
  EXPECT_EQ(game.OnMessage(0x1234, 0, 0), 0);
}

TEST(MessageText, HeroNamesAndBounds) {
  // This test has no fixture, so it sets up the system data that supplies the names itself.
  ResetSystemData();
  EXPECT_EQ(ExpandMessage("#1#2です#3"), "カヤノトウヤです#3");
  EXPECT_EQ(ExpandMessage("\x82#1"), "\x82#1");  // "#" as a trail byte stays
  EXPECT_EQ(ExpandMessage("ab\x82"), "ab");       // a lead byte at the end is dropped
  std::string longer(1022, 'x');
  EXPECT_EQ(ExpandMessage((longer + "あ").c_str()), longer);  // no half character
  std::string many;
  for (int i = 0; i < 200; ++i) many += "#1";
  // 1022 bytes are 511 characters of two bytes; one more would make 1024.
  EXPECT_EQ(ExpandMessage(many.c_str()).size(), 1022u);  // cut inside a name, on a character
}

TEST_F(PageWaitTest, BacklogVoices) {
  game.Compile(".VOI V1\n　一。\n.VOI V2\n\n　二。\n.VOI V3\n\n.VOI 00\n　三。\n\n　四。\n.VOI 00\n\n", "v.txt");
  std::vector<std::string> voices;
  for (ScriptState* state : game) {
    auto* s = static_cast<GameStatement*>(state);
    if (s->Opcode == kOpMessage) voices.push_back(BacklogVoice(*s));
  }
  // A voice before the message on its page wins, so the first keeps V1 over V2. Without one, the
  // voice after it on the same page counts: V3 for the second, not V2 from the page before. The
  // code 00 gives an empty name.
  EXPECT_EQ(voices, (std::vector<std::string>{"V1", "V3", "", ""}));
}

TEST_F(PageWaitTest, TextReachesTheWindow) {
  uint32_t before = 0, during = 0;
  bool window_shown = false;
  At(1, [&] { before = ScreenPixel(0, 0); });
  At(30, [&] {
    window_shown = GameWindow->Shown();
    const DibImage& text = GameWindow->Text().Canvas();
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x) during |= *reinterpret_cast<const uint32_t*>(text.PixelAt(x, y));
  });
  ClickEvery(40, 20, 3);
  RunScenario(kThreePages);
  EXPECT_TRUE(window_shown);
  EXPECT_NE(during, 0u);
  EXPECT_EQ(before, kOpaqueBlackPixel);
}

}  // namespace
