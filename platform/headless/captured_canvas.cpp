// In-memory window canvas.
#include "platform/headless/captured_canvas.h"

#include <algorithm>
#include <cstring>

namespace plat {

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
  for (int row = y0; row < y1; ++row) {
    const uint8_t* src = top_row + (row - y) * stride + (x0 - x) * 4;
    uint8_t* dst = frame_.data() + (static_cast<size_t>(row) * kClientWidth + x0) * 4;
    if (dst != src) std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
  }
}

void CapturedCanvas::EndPaint() { painting_ = false; }

void CapturedCanvas::EndFrame() {
  if (changed_) ++presents_;
  changed_ = false;
}

uint32_t CapturedCanvas::Pixel(int x, int y) const {
  const uint8_t* p = frame_.data() + (static_cast<size_t>(y) * kClientWidth + x) * 4;
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace plat
