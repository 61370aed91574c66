// Keyboard and mouse input: one poll per frame turns the key state and the
// mouse into logical buttons, published with the mouse position as globals.
#pragma once
#include <cstdint>

// Logical buttons (ButtonMask bits). No input sets any other bit.
enum ButtonMask : uint32_t {
  kButtonUp = 0x1,
  kButtonDown = 0x2,
  kButtonLeft = 0x4,
  kButtonRight = 0x8,
  kButtonDecide = 0x10,
  kButtonCancel = 0x20,
  kButtonPad1 = 0x40,
  kButtonPad3 = 0x80,
  kButtonChar = 0x200,  // a character was typed (held mask only, one poll)
  kButtonBackspace = 0x400,
  kButtonMouseLeft = 0x4000,
  kButtonMouseRight = 0x8000,
  kButtonSkipLeft = 0x10000,   // left Shift, keypad 7
  kButtonSkipRight = 0x20000,  // right Shift, keypad 9
  kButtonF12 = 0x10000000,
};

// Published each poll; main thread only.
extern uint32_t InputHeld;      // down at this poll
extern uint32_t InputPressed;   // down now and not at the previous poll
extern uint32_t InputRepeat;    // pressed plus the bits whose repeat fires now
extern uint32_t InputPrevHeld;  // held at the previous poll
extern int16_t MouseX, MouseY;          // logical position in client coordinates
extern int16_t MousePrevX, MousePrevY;  // position at the previous poll
extern int16_t MouseMoved;              // 1 when the position changed since then
extern int16_t MouseWheel;              // wheel motion of this poll

// One (keyboard code, bit) pair of a key map; a list ends with bit 0.
struct InputKeyMapEntry {
  uint32_t key;
  uint32_t bit;
};

struct InputParams {
  const InputKeyMapEntry* extra_keys = nullptr;  // may be null
  int32_t mouse_mode = 0;  // 1: integrate the position from the mouse's motion
  int32_t width = 640;
  int32_t height = 480;
  int32_t repeat_delay = 30;  // polls
};

// Keeps the parameters; 1 on success, 0 after a message box.
int InitInput(const InputParams& params);
uint32_t PollInput();
void ReacquireInput();
void ClearInput();
// Forgets the parameters, the repeat counters and every published value.
void ResetInput();
// Records a typed character for the next poll (only the fact counts).
void InjectChar(uint32_t character, intptr_t lparam);
void SetMousePos(int32_t x, int32_t y);
// True when the position comes from the mouse's motion (mouse mode 1).
bool InputMouseMode1();
