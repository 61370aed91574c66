// Runs the BMP helpers over the input as a BMP file image held in memory.
#include <cstdint>
#include <cstring>
#include <vector>

#include "dib/bmp_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The helpers write the image size into the header: work on a copy.
  std::vector<uint8_t> bmp(data, data + size);
  if (const uint8_t* bits = GetBmpBits(bmp.data(), bmp.size())) {
    volatile uint8_t sink = bits < bmp.data() + bmp.size() ? *bits : 0;
    (void)sink;
  }
  BmpSection section;
  if (CreateDibSectionFromBmp(bmp.data(), bmp.size(), section)) {
    const uint32_t bytes = section.bitmap->header->size_image;
    volatile uint8_t last = bytes ? section.pixels[bytes - 1] : 0;
    (void)last;
  }
  return 0;
}
