// The display device: chooses the full-screen mode from the display's mode
// table (with the notices when a request cannot be met), switches between a
// window and full screen, and owns the back buffer the picture is cleared in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display_modes.h"

// Up to 1024 display modes, filled from the display's list.
struct DisplayModeTable {
  static constexpr size_t kCapacity = 1024;
  std::vector<plat::DisplayMode> modes;

  void Fill(const std::vector<plat::DisplayMode>& list);
};

class DisplayDevice {
 public:
  // 0 on success, else an error code. The driver choice is not used.
  int32_t Init(int32_t width, int32_t height, int32_t depth, int32_t full_screen, int32_t driver,
               int32_t refresh);
  // 0 all of width, height, depth and refresh match a mode; 1 the refresh is
  // missing; 2 the depth; 3 the size. Without a refresh rate: 0, 2 or 3.
  int32_t FindMode(int32_t width, int32_t height, int32_t depth, int32_t refresh) const;
  int32_t CreateSurfaces(int32_t full_screen);
  void SwitchMode(int32_t full_screen);
  int32_t ClearBackBuffer(uint32_t colour);
  void SetActive() { active_ = true; }
  void SetInactive() { active_ = false; }
  void ReleaseAll();
  // Leaves full screen (the display mode itself never changed).
  void RestoreDisplayMode();

  int32_t windowed = 1;
  int32_t width = 0, height = 0, depth = 0, refresh = 0;
  DisplayModeTable table;

 private:
  bool active_ = true;
};

// 0x700 once the display can be used (the window exists), else 0.
uint32_t ProbeDirectXVersion();
