// Rectangle union (the intersection is inline in the header).
#include "base/rect.h"

#include <algorithm>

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
