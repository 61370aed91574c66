// Picture fixtures of the surface tests: BMP file images and packed DIBs made
// in memory, and a per-test folder that is removed when the test ends.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dib/dib_header.h"
#include "tests/support/scoped_temp_folder.h"

namespace surface_test {

// A packed DIB (header, colour table, rows) of 8 or 24 bits; pixel(x, y)
// gives the picture's row y from the top (an index, or 0xRRGGBB).
template <class Pixel>
std::vector<uint8_t> MakeDib(int32_t width, int32_t height, uint32_t bits, bool top_down, uint32_t colors,
                             Pixel pixel) {
  const uint32_t stride = uint32_t(DibStride(bits, uint32_t(width)));
  std::vector<uint8_t> dib(sizeof(DibInfoHeader) + colors * 4 + size_t(stride) * height, 0);
  DibInfoHeader h{};
  SetRgbDibHeader(h, width, top_down ? -height : height, bits, colors);
  std::memcpy(dib.data(), &h, sizeof h);
  for (uint32_t i = 0; i < colors; ++i) {
    uint8_t* q = dib.data() + sizeof h + i * 4;
    q[0] = uint8_t(i);        // blue
    q[1] = uint8_t(i ^ 0xFF);  // green
    q[2] = uint8_t(i * 3);    // red
  }
  uint8_t* rows = dib.data() + sizeof h + colors * 4;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = rows + size_t(top_down ? y : height - 1 - y) * stride;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t v = pixel(x, y);
      if (bits == 8) {
        row[x] = uint8_t(v);
      } else {
        row[x * 3] = uint8_t(v);
        row[x * 3 + 1] = uint8_t(v >> 8);
        row[x * 3 + 2] = uint8_t(v >> 16);
      }
    }
  }
  return dib;
}

}  // namespace surface_test
