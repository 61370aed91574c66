// The frame pump and the waits.
#include "app/frame_pump.h"

#include "app/act_message.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "base/exception_handle.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/mouse.h"
#include "platform/quit_signal.h"
#include "platform/window_canvas.h"

// Runs the program one frame at a time and builds the waits on top of that. Code that waits calls
// PumpFrame again and again, and a quit or a menu request leaves it as an exception that unwinds
// the waiting caller. The flags and counters here are shared with the window's event handling and
// start-up.
int32_t QuitFlag = 0;
int32_t ActiveFlag = 1;
int32_t RequestWord = 0;
int32_t FrameSkipCountdown = 0;
int32_t FrameSkipReload = 0;
int32_t SkipFrame = 1;

namespace {
// An inactive game waits this long for events before it looks again.
constexpr uint32_t kInactiveWaitMs = 10;

void DispatchOne(const plat::Event& event) {
  DispatchWindowEvent(event);
  if (QuitFlag) ThrowQuit(kQuitConfirmedLine);
}

void DispatchPending() {
  plat::Event event;
  while (plat::PollEvent(event)) DispatchOne(event);
  // A quit signal counts as a confirmed close.
  if (plat::QuitSignalled()) QuitFlag = 1;
  // Tested again because a quit signal can set the flag when no event was queued.
  if (QuitFlag) ThrowQuit(kQuitConfirmedLine);
}

void RunLevels(int32_t from, int32_t to) {
  Hooks().frame.RunActLevels(from, to);
}

void TakeRequest() {
  int32_t word = RequestWord;
  if (word < RequestWordOf(kRequestTitle) || word > RequestWordOf(kRequestScenarioBack)) return;
  // Cleared before the throw; otherwise the first frame after the request was handled would throw
  // it again.
  RequestWord = kNoRequest;
  throw ScriptException{ScriptRequestOfWord(word)};
}

void TakeCursorPosition() {
  if (InputMouseMode1()) return;
  int x = 0, y = 0;
  if (!plat::CursorClientPos(x, y)) return;
  if (x >= 0 && x < plat::kClientWidth && y >= 0 && y < plat::kClientHeight) SetMousePos(x, y);
}

// With SkipFrame 0 the skip follows the cost of painting, one frame for each full 16 ms: a 40 ms
// paint gives 40 >> 4 = 2 skipped frames, and one under 16 ms gives none. The second test holds
// just after a paint, when the countdown has been reloaded.
void RepaintAsSkipAllows() {
  uint32_t t0 = plat::NowMs();
  if (FrameSkipCountdown == 0) {
    Hooks().frame.PaintWindowRoot(false);
    FrameSkipCountdown = FrameSkipReload;
  } else {
    --FrameSkipCountdown;
  }
  if (SkipFrame == 0 && FrameSkipCountdown == FrameSkipReload) {
    FrameSkipCountdown = FrameSkipReload = static_cast<int32_t>((plat::NowMs() - t0) >> 4);
  }
}

// Flags of 0 count as a click test, and a click is preferred when both kinds of key apply.
bool ClickOrSkip(int32_t flags, int32_t& hit) {
  if ((flags == 0 || (flags & 1)) && (InputPressed & kClickKeys)) {
    hit = static_cast<int32_t>(InputPressed);
    return true;
  }
  if ((flags & 2) && (InputHeld & kSkipKeys)) {
    hit = static_cast<int32_t>(InputHeld);
    return true;
  }
  return false;
}

// Under a limit, flags of 0 mean that no key ends the wait, so WaitInput(500, 0) lasts the full
// 500 ms while WaitInput(0, 0) ends on a click.
bool LimitedHit(int32_t flags, int32_t& hit) { return flags != 0 && ClickOrSkip(flags, hit); }

void WaitClickKeysReleased() {
  PumpFrame();
  while (InputHeld & kClickKeys) PumpFrame();
}
}  // namespace

void ThrowQuit(int32_t line) { RaiseError("main", line, kRecordQuit, "Quit"); }

void PumpFrame() {
  DispatchPending();
  // While inactive, no task, input poll or repaint runs from here. The short wait lets a quit
  // signal be noticed even when no events arrive.
  while (ActiveFlag == 0) {
    plat::Event event;
    if (plat::WaitEvent(event, kInactiveWaitMs)) DispatchOne(event);
    DispatchPending();
  }
  TakeRequest();
  TakeCursorPosition();
  // Polled before the task levels, so the quit-key task at level 0 sees this frame's keys.
  PollInput();
  RunLevels(0, 1);
  Hooks().frame.UpdateRootView();
  RunLevels(2, 2);
  RepaintAsSkipAllows();
  RunLevels(3, 4);
  RunLevels(5, 14);
  RunLevels(15, 15);
  plat::EndFrame();
}

int32_t WaitInput(uint32_t ms, int32_t flags) {
  int32_t hit = 0;
  if (ms > 0) {
    uint32_t t0 = plat::NowMs();
    for (;;) {
      // Tested before pumping, so a press left from the last frame ends the wait at once;
      // WaitInputFrames pumps first.
      if (LimitedHit(flags, hit)) return hit;
      PumpFrame();
      if (plat::NowMs() - t0 >= ms) return 0;
    }
  }
  while (!ClickOrSkip(flags, hit)) PumpFrame();
  // Holds the caller until the click keys are up, so that one long press does not run on into what
  // follows.
  if (flags & 1) WaitClickKeysReleased();
  return hit;
}

int32_t WaitInputFrames(int32_t frames, int32_t flags) {
  int32_t hit = 0;
  if (frames > 0) {
    for (int32_t i = 0; i < frames; ++i) {
      PumpFrame();
      if (LimitedHit(flags, hit)) return hit;
    }
    return 0;
  }
  do {
    PumpFrame();
  } while (!ClickOrSkip(flags, hit));
  if (flags & 1) WaitClickKeysReleased();
  return hit;
}

int32_t WaitClickRelease() {
  int32_t click = WaitInputFrames(0, 1);
  while (InputHeld != 0) PumpFrame();
  return click;
}

uint32_t MsTimer::Start() {
  start = plat::NowMs();
  return start;
}

// Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
bool MsTimer::Elapsed(uint32_t ms) const { return plat::NowMs() - start >= ms; }

int32_t QuitKeyAct(ACT*, int32_t message, intptr_t, intptr_t) {
  if (message == kActBeforeChildren && (InputHeld & kButtonF12)) ThrowQuit(kQuitKeyLine);
  return 0;
}
