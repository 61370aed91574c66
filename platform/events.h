// The main window's event queue: what the window procedure dispatches each
// frame, and the end of a pumped frame (present and pacing).
#pragma once
#include <cstdint>

namespace plat {

enum class EventKind : int32_t {
  Close,        // close box, Alt+F4 through the window procedure, or a signal
  Paint,        // the window was exposed: repaint the whole client area
  ActivateApp,  // a = 1 when the application became active, 0 when it lost it
  Activate,     // a = 1 when the window became the active window
  Char,         // a character was typed; a = the character
  Command,      // a menu item was chosen; a = its command id
  KeyDown,      // a = virtual-key code (kVk*), b = modifier bits (kMod*)
  MouseMove,    // a, b = client position
};

struct Event {
  EventKind kind = EventKind::Paint;
  int32_t a = 0;
  int32_t b = 0;
};

// Virtual-key codes carried by KeyDown, as the accelerator table names keys.
constexpr int32_t kVkReturn = 0x0D;
constexpr int32_t kVkF4 = 0x73;
constexpr int32_t kVkF10 = 0x79;
constexpr int32_t kVkF12 = 0x7B;
// Letters are their upper-case ASCII code ('A'..'Z'), digits '0'..'9'.

constexpr int32_t kModShift = 1;
constexpr int32_t kModCtrl = 2;
constexpr int32_t kModAlt = 4;

// Takes the next pending event without waiting; false when there is none.
bool PollEvent(Event& out);
// Waits up to ms milliseconds for an event; false when none came.
bool WaitEvent(Event& out, uint32_t ms);
// Ends one pumped frame: presents what was painted and waits for the display
// tick (the headless backend advances its virtual clock instead).
void EndFrame();
// Queues an event as if the window had sent it (menu commands, signals).
void PushEvent(const Event& event);

}  // namespace plat
