// Display-mode choice and window/full-screen switching over the platform's
// desktop full screen.
#include "app/display_device.h"

#include <vector>

#include "base/exception_handle.h"
#include "platform/host_window.h"
#include "platform/window_canvas.h"

namespace {
// Settles on a display mode the desktop offers and moves the picture between a window and full
// screen. Init fills the mode table, relaxes the request until FindMode accepts it or a window is
// the only choice left, then hands over to CreateSurfaces. The windowed field records the outcome,
// and start-up, SwitchMode and the saved settings rely on it.
constexpr int32_t kErrorNoDisplay = 1;
constexpr int32_t kErrorFullScreen = 2;
constexpr const char* kNoticeCaption = "DirectDraw 初期化";
constexpr const char* kFailureCaption = "DirectDraw Initialize";
}  // namespace

void DisplayModeTable::Fill(const std::vector<plat::DisplayMode>& list) {
  modes.clear();
  for (const plat::DisplayMode& mode : list) {
    // Modes past the capacity are dropped, so those listed first win.
    if (modes.size() == kCapacity) break;
    modes.push_back(mode);
  }
}

// The flags collect over the whole table, so the best match counts wherever it stands. With only
// 800x600, 32 bits, 60 Hz listed, a request for 24 bits gives 2, and one for 32 bits at 75 Hz
// gives 1.
int32_t DisplayDevice::FindMode(int32_t w, int32_t h, int32_t d, int32_t r) const {
  bool size = false, size_depth = false, all = false;
  for (const plat::DisplayMode& m : table.modes) {
    if (m.width != w || m.height != h) continue;
    size = true;
    if (m.bits != d) continue;
    size_depth = true;
    if (m.refresh == r) all = true;
  }
  if (r != 0) {
    if (all) return 0;
    if (size_depth) return 1;
  } else if (size_depth) {
    return 0;
  }
  return size ? 2 : 3;
}

int32_t DisplayDevice::Init(int32_t w, int32_t h, int32_t d, int32_t full_screen, int32_t, int32_t r) {
  if (!plat::MainWindowExists()) {
    MessageBoxF(kFailureCaption, "DirectX 7 がインストールされていません。");
    return kErrorNoDisplay;
  }
  table.Fill(plat::DisplayModes());
  bool full = full_screen != 0;
  // Each pass relaxes one value, so the loop ends: depth only climbs from 16 to 24 to 32, and the
  // refresh is dropped once. With that same table, 24 bits at 75 Hz becomes 32 bits, then refresh
  // 0, then matches. Notices appear only for a full-screen request, though the repair runs for a
  // window too.
  for (bool repairing = true; repairing;) {
    switch (FindMode(w, h, d, r)) {
      case 0:
        repairing = false;
        break;
      case 1:
        r = 0;
        if (full) MessageBoxF(kNoticeCaption, "リフレッシュレートをデフォルトに変更します。");
        break;
      case 2:
        if (d == 16) {
          d = 24;
        } else if (d == 24) {
          d = 32;
        } else {
          if (full) MessageBoxF(kNoticeCaption, "ウィンドウモードに変更します。");
          full = false;
          repairing = false;
        }
        break;
      default:
        if (full) MessageBoxF(kNoticeCaption, "ウィンドウモードに変更します。");
        full = false;
        repairing = false;
        break;
    }
  }
  width = w;
  height = h;
  depth = d;
  refresh = r;
  int32_t result = CreateSurfaces(full ? 1 : 0);
  if (result != 0) {
    ReleaseAll();
    plat::SetFullscreen(false);
  }
  return result;
}

int32_t DisplayDevice::CreateSurfaces(int32_t full_screen) {
  if (full_screen) {
    windowed = 0;
    if (!plat::SetFullscreen(true)) {
      // Set back so that the field tells the truth after a refused switch.
      windowed = 1;
      MessageBoxF(kFailureCaption, "フルスクリーンに設定できませんでした。");
      return kErrorFullScreen;
    }
    return 0;
  }
  windowed = 1;
  if (plat::IsFullscreen()) plat::SetFullscreen(false);
  return 0;
}

void DisplayDevice::SwitchMode(int32_t full_screen) {
  if (full_screen && windowed) {
    if (CreateSurfaces(1) == 0) return;
  }
  // Also reached when full screen was refused, which leaves the game in a window.
  CreateSurfaces(0);
}

int32_t DisplayDevice::ClearBackBuffer(uint32_t colour) {
  plat::WindowCanvas* canvas = plat::MainCanvas();
  if (!canvas || !canvas->BeginPaint()) return 1;
  // One row of the colour is enough, as it is drawn again for every line.
  std::vector<uint32_t> row(plat::kClientWidth, colour);
  for (int y = 0; y < plat::kClientHeight; ++y) {
    canvas->Blit(0, y, plat::kClientWidth, 1, reinterpret_cast<const uint8_t*>(row.data()), 0);
  }
  canvas->EndPaint();
  return 0;
}

void DisplayDevice::ReleaseAll() { table.modes.clear(); }

void DisplayDevice::RestoreDisplayMode() {
  if (plat::IsFullscreen()) plat::SetFullscreen(false);
}

uint32_t ProbeDirectXVersion() { return plat::MainWindowExists() ? 0x700 : 0; }
