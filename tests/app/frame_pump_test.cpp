// The frame pump: order of its work, frame skip, requests, quitting, waits.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame_pump.h"
#include "app/settings.h"
#include "base/exception_handle.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/scripted_message_box.h"
#include "platform/modal_loop.h"
#include "platform/quit_signal.h"
#include "tests/support/shell_fixture.h"

namespace {

// Runs the frame pump and its wait functions against a headless window and checks what happens in
// which frame. A test scripts events, keys or cursor positions by frame number, fills hooks with
// lambdas that count or record, pumps, and then reads the globals the pump leaves behind, such as
// RequestWord, InputHeld and FrameSkipReload. Requests and a confirmed quit surface as exceptions
// out of PumpFrame. The signal tests run in a child process, because they end by exiting it.
class FramePumpTest : public ShellTest {
 protected:
  void CountPaints() {
    Hooks().frame.PaintWindowRoot = [this](bool full) { full ? ++full_paints : ++paints; };
  }
  int paints = 0;
  int full_paints = 0;
};

TEST_F(FramePumpTest, RunsTheTaskLevelsAroundTheUpdateAndRepaint) {
  std::vector<std::string> order;
  Hooks().frame.RunActLevels = [&](int32_t from, int32_t to) {
    order.push_back(std::to_string(from) + "-" + std::to_string(to));
  };
  Hooks().frame.UpdateRootView = [&] { order.push_back("update"); };
  Hooks().frame.PaintWindowRoot = [&](bool) { order.push_back("paint"); };
  PumpFrame();
  // One list is shared by the three hooks, so their order relative to each other is checked:
  // levels 0-1 before the update, 2 between update and repaint, 3 to 15 after the repaint in three
  // calls.
  EXPECT_EQ(order, (std::vector<std::string>{"0-1", "update", "2-2", "paint", "3-4", "5-14", "15-15"}));
}

TEST_F(FramePumpTest, FrameSkipRepaintsEveryNthFrame) {
  CountPaints();
  struct Case {
    int32_t skip_frame, paints_in_64;
  } cases[] = {{1, 64}, {2, 32}, {16, 4}};
  for (const Case& c : cases) {
    paints = 0;
    SkipFrame = c.skip_frame;
    // The countdown puts each repaint on the last frame of its group: with 16 it starts at 15, and
    // frames 16, 32, 48 and 64 repaint, which gives 4 in 64.
    FrameSkipCountdown = FrameSkipReload = c.skip_frame - 1;
    Pump(64);
    EXPECT_EQ(paints, c.paints_in_64) << "SkipFrame " << c.skip_frame;
    EXPECT_EQ(FrameSkipReload, c.skip_frame - 1);
  }
}

TEST_F(FramePumpTest, AutomaticModeMeasuresTheRepaint) {
  Hooks().frame.PaintWindowRoot = [this](bool) {
    ++paints;
    // Moving the clock inside the hook makes the repaint seem to take 40 ms, which the pump turns
    // into a reload of 2.
    window.AdvanceClock(40);
  };
  SkipFrame = 0;
  FrameSkipCountdown = FrameSkipReload = 0;
  PumpFrame();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(FrameSkipReload, 2);
  EXPECT_EQ(FrameSkipCountdown, 2);
  Pump(2);
  EXPECT_EQ(paints, 1);  // the next two frames are not repainted
  PumpFrame();
  EXPECT_EQ(paints, 2);
}

TEST_F(FramePumpTest, RequestWordsBecomeScriptExceptions) {
  for (int32_t word : {1, 2, 3}) {
    RequestWord = word;
    try {
      PumpFrame();
      ADD_FAILURE() << "no throw for " << word;
    } catch (const ScriptException& e) {
      // Word 1 arrives as code 0, 2 as 1 and 3 as 2. The word is back at 0 afterwards, so one
      // request throws once.
      EXPECT_EQ(e.Code, word - 1);
    }
    EXPECT_EQ(RequestWord, 0);
  }
}

TEST_F(FramePumpTest, ConfirmedCloseThrowsBeforeTheNextEvent) {
  plat::ScriptedMessageBox boxes;
  boxes.Queue(plat::BoxResult::Yes);
  window.EventAt(0, {plat::EventKind::Close});
  // Due in the same frame as the Close but queued after it, so it stays undispatched only if the
  // Close throws at once.
  window.EventAt(0, {plat::EventKind::Char, 'x'});
  try {
    PumpFrame();
    FAIL() << "no quit record";
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Type, 1);
    EXPECT_EQ(e.Line, 265);
    EXPECT_STREQ(e.Message, "Quit");
    EXPECT_STREQ(e.Source, "main");
  }
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "終了してもよろしいですか？");
  EXPECT_EQ(boxes.Boxes()[0].caption, "終了");
  EXPECT_TRUE(boxes.Boxes()[0].default_no);
  // The Char was never dispatched.
  PollInput();
  EXPECT_EQ(InputHeld & kButtonChar, 0u);
}

TEST_F(FramePumpTest, CloseAnsweredNoKeepsTheGameGoing) {
  plat::ScriptedMessageBox boxes;
  boxes.Queue(plat::BoxResult::No);
  window.EventAt(0, {plat::EventKind::Close});
  Pump(3);
  EXPECT_EQ(QuitFlag, 0);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(FramePumpTest, InactiveGameRunsNothingUntilActivated) {
  CountPaints();
  int updates = 0;
  Hooks().frame.UpdateRootView = [&] { ++updates; };
  window.EventAt(0, {plat::EventKind::ActivateApp, 0});
  window.EventAt(10, {plat::EventKind::ActivateApp, 1});
  // A key press while inactive must not wake the pump; the activation at frame 10 does.
  window.KeyAt(5, 0x1C, true);
  PumpFrame();
  EXPECT_EQ(ActiveFlag, 1);
  EXPECT_EQ(window.Frame(), 11);  // ten idle waits, then the frame itself
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(paints, 1);
}

TEST_F(FramePumpTest, ExposeRepaintsTheWholeRoot) {
  CountPaints();
  window.EventAt(0, {plat::EventKind::Paint});
  PumpFrame();
  EXPECT_EQ(full_paints, 1);
}

TEST_F(FramePumpTest, CursorOutsideTheClientAreaKeepsTheLastPosition) {
  window.CursorAt(0, 300, 200);
  // 900 lies outside the 800 pixel width, so frame 1 keeps 300, 200; 799, 599 is the last pixel
  // inside.
  window.CursorAt(1, 900, 100);
  window.CursorAt(2, 799, 599);
  PumpFrame();
  EXPECT_EQ(MouseX, 300);
  EXPECT_EQ(MouseY, 200);
  PumpFrame();
  EXPECT_EQ(MouseX, 300);
  PumpFrame();
  EXPECT_EQ(MouseX, 799);
  EXPECT_EQ(MouseY, 599);
}

TEST_F(FramePumpTest, WaitInputWithALimitIsAPlainWait) {
  window.KeyAt(3, 0x1C, true);
  window.MouseButtonAt(5, 1, true);
  uint32_t start = window.Now();
  // With 0 as the second argument the scripted key and mouse button do not end the wait, which may
  // overshoot by less than 16 ms.
  EXPECT_EQ(WaitInput(500, 0), 0);
  EXPECT_GE(window.Now() - start, 500u);
  EXPECT_LT(window.Now() - start, 516u);
}

TEST_F(FramePumpTest, WaitInputWithALimitReturnsAClickOrASkipKey) {
  window.KeyAt(3, 0x1C, true);
  EXPECT_EQ(WaitInput(1000, 1), static_cast<int32_t>(kButtonDecide));
  window.SetKey(0x1C, false);
  PumpFrame();
  window.KeyAt(window.Frame() + 2, 0x2A, true);
  EXPECT_EQ(WaitInput(1000, 3), static_cast<int32_t>(kButtonSkipLeft));
}

TEST_F(FramePumpTest, WaitInputWaitsForANewClickAndItsRelease) {
  // Left button held from an earlier click: not newly pressed, keeps waiting.
  window.SetMouseButton(0, true);
  // Two frames put the button in both the current and the previous mask, so the wait starts
  // without a pressed edge.
  PumpFrame();
  PumpFrame();
  window.MouseButtonAt(window.Frame() + 3, 0, false);
  // Counted from here, the release is at +3, the new press at +6 and its release at +10; polling
  // frame +10 leaves the counter at +11.
  int click = window.Frame() + 6;
  window.MouseButtonAt(click, 0, true);
  window.MouseButtonAt(click + 4, 0, false);
  EXPECT_EQ(WaitInput(0, 1), static_cast<int32_t>(kButtonMouseLeft));
  EXPECT_EQ(window.Frame(), click + 5);  // returned only after the release was polled
  EXPECT_EQ(InputHeld, 0u);
}

TEST_F(FramePumpTest, WaitInputFramesCountsFrames) {
  int start = window.Frame();
  EXPECT_EQ(WaitInputFrames(7, 1), 0);
  EXPECT_EQ(window.Frame() - start, 7);
  window.KeyAt(window.Frame() + 2, 0x01, true);
  EXPECT_EQ(WaitInputFrames(10, 1), static_cast<int32_t>(kButtonCancel));
  EXPECT_EQ(InputHeld, kButtonCancel);  // no release wait
}

TEST_F(FramePumpTest, WaitClickReleaseWaitsUntilNothingIsHeld) {
  window.KeyAt(2, 0x1C, true);
  window.KeyAt(4, 0xC8, true);
  window.KeyAt(6, 0x1C, false);
  window.KeyAt(9, 0xC8, false);
  // The first press decides the result: the up key goes down while decide is held and is released
  // last, yet decide alone is returned.
  EXPECT_EQ(WaitClickRelease(), static_cast<int32_t>(kButtonDecide));
  EXPECT_EQ(InputHeld, 0u);
  EXPECT_EQ(window.Frame(), 10);
}

TEST_F(FramePumpTest, MsTimerWorksAcrossTheClockWrap) {
  window.SetNow(0xFFFFFF00u);
  MsTimer timer;
  EXPECT_EQ(timer.Start(), 0xFFFFFF00u);
  window.SetNow(0x00000010u);
  // Unsigned subtraction carries over the wrap: 0x10 - 0xFFFFFF00 is 0x110 modulo 2^32. A limit
  // equal to the time passed already counts as elapsed.
  EXPECT_TRUE(timer.Elapsed(0x110));
  EXPECT_FALSE(timer.Elapsed(0x111));
}

TEST_F(FramePumpTest, QuitKeyActThrowsOnF12AtUpdateOnly) {
  window.SetKey(0x58, true);
  PollInput();
  EXPECT_EQ(QuitKeyAct(nullptr, 6, 0, 0), 0);
  try {
    QuitKeyAct(nullptr, 5, 0, 0);
    FAIL();
  } catch (const ExceptionHandle& e) {
    EXPECT_EQ(e.Type, 1);
    EXPECT_EQ(e.Line, 192);
  }
}

}  // namespace

namespace {

// A closed terminal (SIGHUP) quits as an interrupt or a termination does.
TEST(QuitSignalDeathTest, EachQuitSignalBecomesTheOrderlyQuitRecord) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // The handlers must be installed before raise, or the signal's default action would kill the
    // child instead of letting it exit with 0.
    EXPECT_EXIT(
        {
          plat::HeadlessWindow window;
          plat::InstallQuitSignals();
          raise(signal);
          PumpAndExitByTheQuitRecord();
        },
        ::testing::ExitedWithCode(0), "")
        << strsignal(signal);
  }
}

}  // namespace

namespace {

// Any modal UI, not only a box: a loop that would run for ever ends on the
// signal, and the pump after it quits in order.
TEST(QuitSignalDeathTest, SigtermEndsAModalLoopAndThenTheGame) {
  EXPECT_EXIT(
      {
        plat::HeadlessWindow window;
        plat::InstallQuitSignals();
        int passes = 0;
        plat::RunModal([&] {
          // The callback always asks to go on, so the signal has to end the loop; passes must
          // still be 3 afterwards, or the child exits with 4.
          if (++passes == 3) raise(SIGTERM);
          return true;
        });
        if (passes != 3 || plat::InModalLoop()) std::exit(4);
        PumpAndExitByTheQuitRecord();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
