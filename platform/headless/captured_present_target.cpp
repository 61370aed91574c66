// In-memory present target.
#include "platform/headless/captured_present_target.h"

#include <algorithm>

namespace plat {
namespace {

// Collects presented pixels as opaque 32-bit words, whatever the source depth. Copy records the
// requested rectangle, clips it to the target and passes each remaining source pixel through
// DisplayPixel, which widens 16-bit colours with Widen5.
uint32_t Widen5(uint32_t c) { return c << 3 | c >> 2; }

uint32_t DisplayPixel(const uint8_t* p, int bits_per_pixel) {
  if (bits_per_pixel == 16) {
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
    // Five bits per channel, red highest. Repeating the top bits stretches the range fully: 31
    // gives 255 and 16 gives 132.
    return 0xFF000000u | Widen5(v >> 10 & 31) << 16 | Widen5(v >> 5 & 31) << 8 | Widen5(v & 31);
  }
  // A fourth source byte is ignored, so 24-bit and 32-bit rows both work.
  return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

}  // namespace

CapturedPresentTarget::CapturedPresentTarget(int width, int height)
    : width_(width), height_(height), frame_(size_t(width) * height, 0) {}

bool CapturedPresentTarget::Begin() {
  if (fail_begin_) return false;
  ++passes_;
  return true;
}

void CapturedPresentTarget::Copy(int x, int y, int w, int h, const uint8_t* top_row, ptrdiff_t stride,
                                 int bits_per_pixel) {
  copies_.push_back({x, y, w, h});
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  const int bytes = bits_per_pixel / 8;
  for (int row = y0; row < y1; ++row) {
    // Skips the clipped rows and columns; a negative stride works too.
    const uint8_t* src = top_row + ptrdiff_t(row - y) * stride + ptrdiff_t(x0 - x) * bytes;
    for (int col = x0; col < x1; ++col, src += bytes) frame_[size_t(row) * width_ + col] = DisplayPixel(src, bits_per_pixel);
  }
}

void CapturedPresentTarget::End() {}

}  // namespace plat
