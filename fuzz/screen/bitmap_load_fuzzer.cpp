// Loads the input as a BMP, PNG or HBM file image into bitmaps of both
// depths and reads every pixel of what loaded.
#include <cstdint>
#include <vector>

#include "screen/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int depth : {16, 32}) {
    // The BMP path rewrites the header's image size: work on a copy.
    std::vector<uint8_t> image(data, data + size);
    scr::Bitmap bitmap(depth);
    if (!bitmap.LoadImage(image.data(), image.size())) continue;
    uint32_t sum = 0;
    for (int32_t y = 0; y < bitmap.AbsHeight(); ++y) {
      const uint8_t* row = bitmap.PixelAddress(0, y);
      for (uint32_t i = 0; i < uint32_t(bitmap.Width()) * uint32_t(depth / 8); ++i) sum += row[i];
    }
    volatile uint32_t sink = sum;
    (void)sink;
  }
  return 0;
}
