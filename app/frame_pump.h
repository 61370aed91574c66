// The frame pump that every wait of the program calls once per frame, the
// waits built on it, the millisecond timer and the quit-key task.
#pragma once
#include <cstdint>

#include "app/input.h"
#include "app/shell_hooks.h"
#include "base/exception_handle.h"

// Pump state (main thread only).
extern int32_t QuitFlag;     // set once the player confirmed closing; cleared when a run starts
extern int32_t ActiveFlag;   // 1 while the application is active (starts at 1)
extern int32_t RequestWord;  // kNoRequest, or the word of a title, load or scenario-back request
extern int32_t FrameSkipCountdown;  // frames left until the next repaint
extern int32_t FrameSkipReload;     // what the countdown takes after a repaint

// The request word holds a ScriptRequest plus one, so that 0 is no request.
constexpr int32_t kNoRequest = 0;
constexpr int32_t RequestWordOf(ScriptRequest request) { return request + 1; }
constexpr ScriptRequest ScriptRequestOfWord(int32_t word) { return static_cast<ScriptRequest>(word - 1); }

constexpr uint32_t kClickKeys = kButtonDecide | kButtonCancel | kButtonMouseLeft | kButtonMouseRight;
constexpr uint32_t kSkipKeys = kButtonMouseRight | kButtonSkipLeft | kButtonSkipRight;

// One frame: window events, requests (thrown as ScriptException), mouse
// position, input poll, task levels, root update and the repaint the frame
// skip allows. Throws the quit record once QuitFlag is set.
void PumpFrame();

// Pumps frames until a click key is newly pressed (flags bit 0), a skip key is
// held (bit 1) or ms milliseconds passed (0: no limit). Returns the pressed
// mask after a click, the held mask after a skip key, 0 after the limit.
int32_t WaitInput(uint32_t ms, int32_t flags);
// The same counted in frames, pumping before each test.
int32_t WaitInputFrames(int32_t frames, int32_t flags);
// Waits for a click and then until nothing at all is held; the click's mask.
int32_t WaitClickRelease();

// Milliseconds since Start, wrap-safe across the 32-bit clock.
struct MsTimer {
  uint32_t start = 0;
  uint32_t Start();
  bool Elapsed(uint32_t ms) const;
};

// Codes of the orderly quit record: a confirmed close, the F12 key.
constexpr int32_t kQuitConfirmedLine = 265;
constexpr int32_t kQuitKeyLine = 192;

// Throws the orderly quit record ("Quit", kRecordQuit) with the given line.
[[noreturn]] void ThrowQuit(int32_t line);

// Task handler for task level 0: F12 held throws the quit record.
struct ACT;
int32_t QuitKeyAct(ACT* act, int32_t message, intptr_t a, intptr_t b);
