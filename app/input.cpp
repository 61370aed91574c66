// The input poll: key table, extra key map, mouse buttons inside the area,
// mouse mode 1, pressed edges and auto-repeat.
#include "app/input.h"

#include <algorithm>
#include <cstdlib>

#include "platform/keyboard.h"
#include "platform/mouse.h"

// Each poll folds the key table, the optional extra map and the mouse buttons into one held mask,
// then derives the pressed edges and the repeats by comparing it with the previous poll.
// Parameters, repeat counters and the pending character live in g_input, which InitInput replaces
// whole; the results go out through the globals.
uint32_t InputHeld = 0;
uint32_t InputPressed = 0;
uint32_t InputRepeat = 0;
uint32_t InputPrevHeld = 0;
int16_t MouseX = 0, MouseY = 0;
int16_t MousePrevX = 0, MousePrevY = 0;
int16_t MouseMoved = 0;
int16_t MouseWheel = 0;

namespace {
constexpr InputKeyMapEntry kKeyTable[] = {
    {0xC8, kButtonUp},       {0xD0, kButtonDown},      {0xCB, kButtonLeft},      {0xCD, kButtonRight},
    {0x48, kButtonUp},       {0x50, kButtonDown},      {0x4B, kButtonLeft},      {0x4D, kButtonRight},
    {0x9C, kButtonDecide},   {0x1C, kButtonDecide},    {0x01, kButtonCancel},    {0x52, kButtonCancel},
    {0x4F, kButtonPad1},     {0x51, kButtonPad3},      {0x47, kButtonSkipLeft},  {0x2A, kButtonSkipLeft},
    {0x49, kButtonSkipRight}, {0x36, kButtonSkipRight}, {0x58, kButtonF12},
};

struct InputState {
  InputParams params;
  uint8_t repeat_counters[32] = {};
  uint32_t poll_counter = 0;
  bool char_pending = false;
};
InputState g_input;

bool KeyDown(const uint8_t* keys, uint32_t code) { return code < 256 && (keys[code] & 0x80) != 0; }

// With a delay of 15, a held bit counts for 15 polls and then fires on polls where the shared
// poll_counter is a multiple of 4. All bits therefore repeat in step, and the first repeat can
// come up to three polls late.
uint32_t UpdateRepeat(uint32_t held) {
  uint32_t fired = 0;
  for (int bit = 0; bit < 32; ++bit) {
    uint8_t& counter = g_input.repeat_counters[bit];
    if (held & (1u << bit)) {
      if (counter < g_input.params.repeat_delay) {
        ++counter;
      } else if (g_input.poll_counter % 4 == 0) {
        fired |= 1u << bit;
      }
    } else {
      counter = 0;
    }
  }
  ++g_input.poll_counter;
  return fired;
}

bool InsideArea(int32_t x, int32_t y) {
  return x >= 0 && x <= g_input.params.width - 1 && y >= 0 && y <= g_input.params.height - 1;
}

// Only motions beyond 4 are doubled: 4 stays 4, 5 becomes 10.
int32_t Accelerated(int32_t motion) { return std::abs(motion) > 4 ? motion * 2 : motion; }
}  // namespace

// repeat_delay keeps its low 16 bits before the cap, so both 300 and -1 end up as 255.
int InitInput(const InputParams& params) {
  g_input = InputState{};
  // Only the pointer to extra_keys is kept, so that table must outlive the polling.
  g_input.params = params;
  // The counters are bytes, as is the delay they count to.
  g_input.params.repeat_delay = std::clamp(params.repeat_delay & 0xFFFF, 0, 255);
  MousePrevX = MousePrevY = 0;
  return 1;
}

// The backend keeps the key state from window events and clears it when the
// focus goes, so there is no device to acquire again.
void ReacquireInput() {}

void ClearInput() {
  InputHeld = InputPressed = InputPrevHeld = InputRepeat = 0;
}

void ResetInput() {
  g_input = InputState{};
  ClearInput();
  MouseX = MouseY = MousePrevX = MousePrevY = 0;
  MouseMoved = MouseWheel = 0;
}

uint32_t PollInput() {
  uint32_t held = 0;
  // Clearing the previous mask too means that a key still down when input returns counts as newly
  // pressed.
  if (plat::InputLost()) {
    ReacquireInput();
    ClearInput();
    return 0;
  }
  const uint8_t* keys = plat::KeyState();
  for (const InputKeyMapEntry& e : kKeyTable) {
    if (KeyDown(keys, e.key)) held |= e.bit;
  }
  if (const InputKeyMapEntry* e = g_input.params.extra_keys) {
    for (; e->bit != 0; ++e) {
      if (KeyDown(keys, e->key)) held |= e->bit;
    }
  }

  plat::MouseState mouse = plat::ReadMouse();
  // Tests the position as it stood before this poll's motion is added below.
  if (InsideArea(MouseX, MouseY)) {
    if (mouse.buttons[0] & 0x80) held |= kButtonMouseLeft;
    if (mouse.buttons[1] & 0x80) held |= kButtonMouseRight;
  }
  if (g_input.params.mouse_mode == 1) {
    // The inner max keeps the upper bound at 0 or more, since std::clamp needs bounds in order.
    int32_t x = std::clamp(MouseX + Accelerated(mouse.dx), 0, std::max(0, g_input.params.width - 1));
    int32_t y = std::clamp(MouseY + Accelerated(mouse.dy), 0, std::max(0, g_input.params.height - 1));
    SetMousePos(x, y);
  }
  MouseWheel = static_cast<int16_t>(mouse.wheel);
  MouseMoved = (MouseX != MousePrevX || MouseY != MousePrevY) ? 1 : 0;
  MousePrevX = MouseX;
  MousePrevY = MouseY;

  // The XOR leaves the changed bits and the AND those that went down: previous 0011 and held 0110
  // give 0100.
  InputPressed = (InputPrevHeld ^ held) & held;
  InputPrevHeld = held;
  InputRepeat = UpdateRepeat(held) | InputPressed;

  // Joined only after InputPrevHeld and the edges are taken, so a typed character shows up in
  // neither the pressed nor the repeat mask.
  if (g_input.char_pending) {
    held |= kButtonChar;
    g_input.char_pending = false;
  }
  InputHeld = held;
  return held;
}

void InjectChar(uint32_t, intptr_t) { g_input.char_pending = true; }

void SetMousePos(int32_t x, int32_t y) {
  MouseX = static_cast<int16_t>(x);
  MouseY = static_cast<int16_t>(y);
}

bool InputMouseMode1() { return g_input.params.mouse_mode == 1; }
