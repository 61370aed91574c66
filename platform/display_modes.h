// The display's modes and full screen. Full screen is desktop full screen with
// the picture scaled and letterboxed; the display mode itself never changes.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

struct DisplayMode {
  int32_t width = 0, height = 0;
  int32_t bits = 0;     // bits per pixel
  int32_t refresh = 0;  // Hz, 0 when unknown
};

std::vector<DisplayMode> DisplayModes();

// Switches the main window between full screen and a window; false when the
// switch failed (the window then stays as it was).
bool SetFullscreen(bool fullscreen);
bool IsFullscreen();

}  // namespace plat
