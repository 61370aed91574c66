// The rectangles a screen repaints in one pass: mode 0 merges everything into
// one rectangle, any other mode keeps separate rectangles without duplicates.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/rect.h"

namespace scr {

class DirtyRectList {
 public:
  explicit DirtyRectList(int32_t capacity);

  // Sets the mode and empties the list.
  void Reset(int32_t mode);
  // A full list unions the rect into its last entry, so no area goes unpainted.
  void Add(const Rect& rect);

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return int32_t(rects_.size()); }
  int32_t Mode() const { return mode_; }
  const Rect& operator[](int32_t i) const { return rects_[size_t(i)]; }

 private:
  int32_t count_ = 0;
  std::vector<Rect> rects_;
  int32_t mode_ = 0;
};

}  // namespace scr
