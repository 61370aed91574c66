// Relative mouse motion, wheel and buttons, and the cursor position in client
// coordinates of the main window.
#pragma once
#include <cstdint>

namespace plat {

struct MouseState {
  int32_t dx = 0, dy = 0;  // motion since the previous read
  int32_t wheel = 0;       // wheel motion since the previous read, 120 a notch
  uint8_t buttons[4] = {}; // bit 7 set while down: 0 left, 1 right, 2 middle
};

// Returns the motion accumulated since the last call and the buttons now.
MouseState ReadMouse();

// For backends: hands out the accumulated state and starts the motion afresh.
inline MouseState TakeMouseState(MouseState& accumulated) {
  MouseState state = accumulated;
  accumulated.dx = accumulated.dy = accumulated.wheel = 0;
  return state;
}

// The cursor position relative to the client area's top-left corner (may lie
// outside it); false when there is no window.
bool CursorClientPos(int& x, int& y);

}  // namespace plat
