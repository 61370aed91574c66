// In-memory window canvas.
#include "platform/headless/captured_canvas.h"

#include <algorithm>

namespace plat {

// Keeps the client picture in memory at four bytes per pixel. Blit records the rectangle as asked,
// copies the part inside the client area and marks the picture changed; EndFrame turns however
// many marks into one counted present.
CapturedCanvas::CapturedCanvas() : frame_(static_cast<size_t>(kClientWidth) * kClientHeight * 4, 0) {}

bool CapturedCanvas::BeginPaint() {
  if (fail_paint_) return false;
  painting_ = true;
  ++paints_;
  return true;
}

void CapturedCanvas::Blit(int x, int y, int w, int h, const uint8_t* top_row, ptrdiff_t stride) {
  blits_.push_back({x, y, w, h});
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, kClientWidth), y1 = std::min(y + h, kClientHeight);
  if (x0 >= x1 || y0 >= y1) return;
  changed_ = true;
  // The source start moves by what was clipped: x = -10 skips 40 bytes of each row.
  CopyIntoFrame(frame_.data(), x0, y0, x1, y1, top_row + (y0 - y) * stride + (x0 - x) * 4, stride);
}

void CapturedCanvas::EndPaint() { painting_ = false; }

void CapturedCanvas::EndFrame() {
  if (changed_) ++presents_;
  // Cleared so that an idle frame counts no present.
  changed_ = false;
}

uint32_t CapturedCanvas::Pixel(int x, int y) const {
  const uint8_t* p = frame_.data() + (static_cast<size_t>(y) * kClientWidth + x) * 4;
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace plat
