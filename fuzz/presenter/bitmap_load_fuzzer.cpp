// Loads the input as a BMP, PNG or HBM file image into bitmaps of both
// depths and reads every pixel of what loaded.
#include <cstdint>
#include <vector>

#include "fuzz/presenter/bitmap_fuzz_util.h"
#include "presenter/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int depth : {16, 32}) {
    // The BMP path rewrites the header's image size: work on a copy.
    std::vector<uint8_t> image(data, data + size);
    scr::Bitmap bitmap(depth);
    if (bitmap.LoadImage(image.data(), image.size())) ReadEveryPixel(bitmap);
  }
  return 0;
}
