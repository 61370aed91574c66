// Attaches the input as a packed DIB and converts it into images of both
// depths, whole and through a clipped, offset blit.
#include <cstdint>

#include "dib/dib_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int depth : {8, 32}) {
    DibImage image(depth);
    if (!image.CreateFromDib(data, size)) continue;
    const Rect part{-3, 1, image.Width() / 2 + 1, image.Height() + 5};
    image.BltFromDib(2, -1, data, size, nullptr, 0, &part);
  }
  return 0;
}
