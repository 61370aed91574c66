// The input poll: key table, extra map, pressed edges, repeat timing, mouse.
#include <gtest/gtest.h>

#include "app/input.h"
#include "platform/headless/headless_window.h"
#include "tests/support/shell_fixture.h"

namespace {

// Checks how one PollInput call turns the window's keys, mouse and typed characters into the
// button masks and mouse globals. Each test changes the headless window's state, polls, and reads
// the result. Since held, pressed and repeat states depend on earlier polls, the number of polls
// between two changes matters.
class InputTest : public ShellTest {};

TEST_F(InputTest, KeysMapToTheirButtons) {
  struct Case {
    uint8_t key;
    uint32_t bit;
  } cases[] = {{0xC8, kButtonUp},     {0x48, kButtonUp},       {0xD0, kButtonDown},      {0xCB, kButtonLeft},
               {0xCD, kButtonRight},  {0x9C, kButtonDecide},   {0x1C, kButtonDecide},    {0x01, kButtonCancel},
               {0x52, kButtonCancel}, {0x4F, kButtonPad1},     {0x51, kButtonPad3},      {0x2A, kButtonSkipLeft},
               {0x47, kButtonSkipLeft}, {0x36, kButtonSkipRight}, {0x49, kButtonSkipRight}, {0x58, kButtonF12},
               {0x39, kButtonCancel}, {0x0E, kButtonBackspace}, {0x1E, 0}};
  for (const Case& c : cases) {
    window.SetKey(c.key, true);
    EXPECT_EQ(PollInput(), c.bit) << std::hex << int(c.key);
    // The release needs a poll of its own, so that the next case starts with nothing held; the
    // comparison is with the whole mask.
    window.SetKey(c.key, false);
    PollInput();
  }
}

TEST_F(InputTest, SpaceIsCancelOnlyThroughTheExtraMap) {
  InputParams params;
  params.width = 800;
  params.height = 600;
  // Initialising again without extra_keys drops the game's own map, which is where space gets its
  // cancel bit.
  InitInput(params);
  window.SetKey(0x39, true);
  EXPECT_EQ(PollInput(), 0u);
}

TEST_F(InputTest, PressedOnlyOnTheFirstPoll) {
  window.SetKey(0x1C, true);
  PollInput();
  EXPECT_EQ(InputPressed, kButtonDecide);
  PollInput();
  EXPECT_EQ(InputPressed, 0u);
  EXPECT_EQ(InputHeld, kButtonDecide);
  EXPECT_EQ(InputPrevHeld, kButtonDecide);
}

TEST_F(InputTest, RepeatFiresAfterTheDelayEveryFourthPoll) {
  window.SetKey(0xC8, true);
  uint32_t poll_counter = 0;  // InitInput restarted it
  for (int poll = 1; poll <= 40; ++poll) {
    PollInput();
    // The first poll fires at once, then the delay of 15 polls passes. The counter is poll - 1, so
    // the repeats come at polls 17, 21, 25 and so on up to 37, not at 16.
    bool expected = poll == 1 || (poll >= 16 && poll_counter % 4 == 0);
    EXPECT_EQ((InputRepeat & kButtonUp) != 0, expected) << "poll " << poll;
    ++poll_counter;
  }
  window.SetKey(0xC8, false);
  PollInput();
  EXPECT_EQ(InputRepeat, 0u);
}

TEST_F(InputTest, MouseButtonsCountOnlyInsideTheArea) {
  window.SetMouseButton(0, true);
  window.SetMouseButton(1, true);
  EXPECT_EQ(PollInput(), kButtonMouseLeft | kButtonMouseRight);
  // 800 is the first column outside the area; the buttons are still down but no longer count.
  SetMousePos(800, 10);
  EXPECT_EQ(PollInput(), 0u);
  SetMousePos(10, -1);
  EXPECT_EQ(PollInput(), 0u);
}

TEST_F(InputTest, MouseModeOneDoublesFastMotionAndClamps) {
  InputParams params;
  params.mouse_mode = 1;
  params.width = 800;
  params.height = 600;
  InitInput(params);
  SetMousePos(100, 100);
  struct Case {
    int dx, dy;
    int16_t x, y;
  } cases[] = {{5, 4, 110, 104}, {-4, -5, 106, 94}, {-100, 0, 0, 94}, {1000, 1000, 799, 599}};
  // Each case starts from the position the last one left. Motion of 5 or more is doubled per axis:
  // from 100, 100, (5, 4) gives 110, 104 and (-4, -5) then gives 106, 94. The last two cases run
  // into the edges and are held at 0 and at 799, 599.
  for (const Case& c : cases) {
    window.AddMouseMotion(c.dx, c.dy, 0);
    PollInput();
    EXPECT_EQ(MouseX, c.x);
    EXPECT_EQ(MouseY, c.y);
    EXPECT_EQ(MouseMoved, 1);
  }
  PollInput();
  EXPECT_EQ(MouseMoved, 0);
}

TEST_F(InputTest, WheelIsThisPollsMotion) {
  window.AddMouseMotion(0, 0, -120);
  PollInput();
  EXPECT_EQ(MouseWheel, -120);
  PollInput();
  EXPECT_EQ(MouseWheel, 0);
}

TEST_F(InputTest, TypedCharacterIsHeldForOnePollAndNeverPressed) {
  InjectChar('a', 0);
  EXPECT_EQ(PollInput(), kButtonChar);
  EXPECT_EQ(InputPressed, 0u);
  EXPECT_EQ(InputPrevHeld, 0u);
  EXPECT_EQ(PollInput(), 0u);
}

TEST_F(InputTest, LostInputClearsEveryMask) {
  window.SetKey(0x1C, true);
  PollInput();
  window.LoseInput();
  EXPECT_EQ(PollInput(), 0u);
  // The previous mask is cleared as well, so nothing of the key held before the loss remains.
  EXPECT_EQ(InputHeld | InputPressed | InputPrevHeld | InputRepeat, 0u);
}

}  // namespace
