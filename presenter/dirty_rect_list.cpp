// The presenter's dirty rectangle list.
#include "presenter/dirty_rect_list.h"

namespace scr {
namespace {

// Collects repaint areas in a fixed number of slots; Reset must run before each new pass, since
// mode 0 grows slot 0 from its old contents.
bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

// Slot 0 must exist, since Reset and mode 0 write to it unchecked.
DirtyRectList::DirtyRectList(int32_t capacity) : rects_(size_t(capacity > 0 ? capacity : 1)) {}

void DirtyRectList::Reset(int32_t mode) {
  mode_ = mode;
  count_ = 0;
  rects_[0] = Rect{};
}

void DirtyRectList::Add(const Rect& rect) {
  if (mode_ == 0) {
    Rect joined;
    UnionRect(joined, rects_[0], rect);
    rects_[0] = joined;
    count_ = 1;
    return;
  }
  for (int32_t i = 0; i < count_; ++i)
    if (Contains(rects_[size_t(i)], rect)) return;
  // Covered entries are blanked, not removed, so Count stays the same and readers meet empty
  // rectangles.
  for (int32_t i = 0; i < count_; ++i)
    if (Contains(rect, rects_[size_t(i)])) rects_[size_t(i)] = Rect{};
  if (count_ == Capacity()) {
    Rect& last = rects_[size_t(count_ - 1)];
    Rect joined;
    UnionRect(joined, last, rect);
    last = joined;
    return;
  }
  rects_[size_t(count_++)] = rect;
}

}  // namespace scr
