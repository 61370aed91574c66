// The copy of an image drawn onto itself.
#include "dib/source_snapshot.h"

#include <algorithm>
#include <cstdlib>

#include "dib/dib_image.h"

SourceSnapshot::SourceSnapshot(const DibImage& src, const DibImage& dst) {
  if (&src != &dst || !src.HasPixels()) return;
  first_ = std::min(src.Row(0), src.Row(src.Height() - 1));
  copy_.assign(first_, first_ + size_t(std::abs(src.row_step)) * size_t(src.Height()));
}
