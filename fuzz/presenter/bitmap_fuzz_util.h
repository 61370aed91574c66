// What the screen fuzz targets do with a bitmap that loaded: read every
// pixel byte, so that a picture shorter than its header says is caught.
#pragma once
#include <cstdint>

#include "presenter/bitmap.h"

inline void ReadEveryPixel(const scr::Bitmap& bitmap) {
  uint32_t sum = 0;
  for (int32_t y = 0; y < bitmap.AbsHeight(); ++y) {
    const uint8_t* row = bitmap.PixelAddress(0, y);
    for (uint32_t i = 0; i < uint32_t(bitmap.Width()) * uint32_t(bitmap.Depth() / 8); ++i) sum += row[i];
  }
  volatile uint32_t sink = sum;
  (void)sink;
}
