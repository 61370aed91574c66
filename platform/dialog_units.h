// Dialog units and their pixels: a dialog of a 9-point UI font at 96 dpi has
// base units of 6 x 12 pixels, so a unit is 1.5 pixels both ways. Each edge
// is rounded on its own (half away from zero), not each size.
#pragma once
#include <algorithm>
#include <span>

namespace plat {

// A control's rectangle in dialog units; w and h 0 place a control that sizes
// itself at its point.
struct DialogRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

constexpr int DialogUnitsToPixels(int units) { return units >= 0 ? (units * 3 + 1) / 2 : -((-units * 3 + 1) / 2); }

constexpr PixelRect DialogToPixels(const DialogRect& r) {
  const int left = DialogUnitsToPixels(r.x), top = DialogUnitsToPixels(r.y);
  return {left, top, DialogUnitsToPixels(r.x + r.w) - left, DialogUnitsToPixels(r.y + r.h) - top};
}

// The smallest client area, in dialog units, that holds every control with the
// top-left margin repeated on the right and at the bottom.
constexpr DialogRect DialogClientArea(std::span<const DialogRect> controls) {
  if (controls.empty()) return {};
  int left = controls[0].x, top = controls[0].y, right = 0, bottom = 0;
  for (const DialogRect& r : controls) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
  }
  return {0, 0, right + left, bottom + top};
}

}  // namespace plat
