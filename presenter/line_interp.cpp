// Edge interpolation.
#include "presenter/line_interp.h"

namespace scr {

// Stores an edge with both its slopes, leaving a slope that would divide by zero at 0.
void LineInterp::Set(int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
  x0 = xa;
  y0 = ya;
  x1 = xb;
  y1 = yb;
  flags = 0;
  dy_dx = 0.0;
  dx_dy = 0.0;
  if (xb == xa) {
    flags |= kVertical;
  } else {
    dy_dx = double(yb - ya) / double(xb - xa);
  }
  if (yb == ya) {
    flags |= kHorizontal;
  } else {
    dx_dy = double(xb - xa) / double(yb - ya);
  }
}

int32_t LineInterp::XAt(int32_t y) const {
  // A horizontal edge also has dy_dx 0 and returns x0.
  if (dy_dx == 0.0) return x0;
  return int32_t(double(x0) + double(y - y0) * dx_dy);
}

}  // namespace scr
