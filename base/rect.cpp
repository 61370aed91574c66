// Rectangle union (the intersection is inline in the header).
#include "base/rect.h"

#include <algorithm>

// Combines, searches and moves rectangles whose right and bottom edges are exclusive. The result
// of a union is complete before it is stored, so out may be a or b.
void UnionRect(Rect& out, const Rect& a, const Rect& b) {
  bool a_empty = a.left >= a.right || a.top >= a.bottom;
  bool b_empty = b.left >= b.right || b.top >= b.bottom;
  if (a_empty) {
    out = b_empty ? Rect{} : b;
    return;
  }
  if (b_empty) {
    out = a;
    return;
  }
  out = Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom)};
}

int32_t FindRectAt(const Rect* rects, int32_t count, int32_t x, int32_t y) {
  for (int32_t i = 0; i < count; ++i) {
    const Rect& r = rects[i];
    // With left 0 and right 10, x = 9 hits and x = 10 misses; where rectangles overlap, the lowest
    // index wins.
    if (r.left <= x && x <= r.right - 1 && r.top <= y && y <= r.bottom - 1) return i;
  }
  return -1;
}

void MoveRect(Rect& r, int32_t x, int32_t y) { OffsetRect(r, x - r.left, y - r.top); }

void RectCenter(const Rect& r, Point& out) {
  // Halving drops the remainder: edges 10 and 15 give 12.
  out.x = r.left + (r.right - r.left) / 2;
  out.y = r.top + (r.bottom - r.top) / 2;
}

void CenterRectOn(Rect& r, int32_t x, int32_t y) {
  Point c;
  RectCenter(r, c);
  OffsetRect(r, x - c.x, y - c.y);
}
