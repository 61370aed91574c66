// Rectangles and points: left, top, right, bottom with right and bottom exclusive.
#pragma once
#include <cstdint>

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

inline void OffsetRect(Rect& r, int32_t dx, int32_t dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

// Intersection; an empty result is all zeros and returns false.
bool IntersectRect(Rect& out, const Rect& a, const Rect& b);
// Smallest rectangle holding both; an empty input is ignored.
void UnionRect(Rect& out, const Rect& a, const Rect& b);
