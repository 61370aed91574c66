// The edge interpolator of the texture mappers: x along an edge at a scanline.
#pragma once
#include <cstdint>

namespace scr {

struct LineInterp {
  enum : int32_t { kVertical = 1, kHorizontal = 2 };

  double dy_dx = 0.0;
  double dx_dy = 0.0;
  int32_t flags = 0;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  void Set(int32_t xa, int32_t ya, int32_t xb, int32_t yb);
  // x0 on a vertical edge, else x0 + (y - y0) * dx/dy truncated toward zero.
  int32_t XAt(int32_t y) const;
};

}  // namespace scr
