// In-place scrolling of an image rectangle, one row memmove at a time.
#include "dib/dib_scroll.h"

#include <cstring>

#include "dib/dib_image.h"

void ScrollImageUp(DibImage& image, const Rect& area, int32_t dy) {
  Rect r;
  if (dy <= 0 || !IntersectRect(r, area, image.Bounds()) || dy >= r.Height()) return;
  const size_t bytes = size_t(r.Width()) * (image.BitCount() / 8);
  for (int32_t y = r.top; y + dy < r.bottom; ++y)
    std::memmove(image.PixelAt(r.left, y), image.PixelAt(r.left, y + dy), bytes);
}
