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

// Intersection; an empty result is all zeros and returns false. Inline: the
// paint passes take it for every node.
inline bool IntersectRect(Rect& out, const Rect& a, const Rect& b) {
  const Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
               a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.left >= r.right || r.top >= r.bottom) {
    out = Rect{};
    return false;
  }
  out = r;
  return true;
}
// True when inner lies wholly inside outer.
inline bool RectHolds(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
// Smallest rectangle holding both; an empty input is ignored.
void UnionRect(Rect& out, const Rect& a, const Rect& b);
inline bool RectIsEmpty(const Rect& r) { return r.right - r.left < 1 || r.bottom - r.top < 1; }
// The index of the first rectangle holding the point, or -1.
int32_t FindRectAt(const Rect* rects, int32_t count, int32_t x, int32_t y);
// Moves r so that its top-left corner is (x, y).
void MoveRect(Rect& r, int32_t x, int32_t y);
void RectCenter(const Rect& r, Point& out);
// Moves r so that its centre is (x, y).
void CenterRectOn(Rect& r, int32_t x, int32_t y);
