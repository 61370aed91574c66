// Shared set-up of the render-bitmap tests: the tables filled, SIMD detection
// as the machine reports it and the plain routines in use; helpers to make
// and read small bitmaps.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "presenter/blit_tables.h"
#include "presenter/pixel_access.h"
#include "presenter/render_bitmap.h"

namespace scr::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForceNoSimdForTesting(false);
    InitBlitters();
    SetMmxInUse(0);
  }
  void TearDown() override { ForceNoSimdForTesting(false); }
};

// A render bitmap of the depth and size (negative height: top-down), filled
// with value.
inline RenderBitmapPtr MakeBitmap(int depth, int32_t width, int32_t height, uint32_t value = 0) {
  RenderBitmapPtr b(CreateRenderBitmap(depth));
  EXPECT_TRUE(b->Create(width, height));
  for (int32_t y = 0; y < b->AbsHeight(); ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (depth == 16) {
        Store16(b->PixelAddress(x, y), uint16_t(value));
      } else {
        Store32(b->PixelAddress(x, y), value);
      }
    }
  }
  return b;
}

inline uint32_t PixelAt(const Bitmap& b, int32_t x, int32_t y) {
  return b.Depth() == 16 ? Load16(b.PixelAddress(x, y)) : Load32(b.PixelAddress(x, y));
}
inline void SetPixel(Bitmap& b, int32_t x, int32_t y, uint32_t v) {
  if (b.Depth() == 16) {
    Store16(b.PixelAddress(x, y), uint16_t(v));
  } else {
    Store32(b.PixelAddress(x, y), v);
  }
}

}  // namespace scr::testing
