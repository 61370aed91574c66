// Texture-mapped quads and triangles on both depths: axis-aligned quads copy
// their source, triangles fill one half, and stray corners stay safe.
#include <gtest/gtest.h>

#include <cstring>

#include "presenter/blit_tables.h"
#include "presenter/render_bitmap.h"

namespace scr {
namespace {

uint32_t PixelAt(RenderBitmap& b, int32_t x, int32_t y) {
  uint32_t v = 0;
  std::memcpy(&v, b.PixelAddress(x, y), size_t(b.Depth() / 8));
  return v;
}

// A source whose every pixel is distinct (opaque).
RenderBitmapPtr Pattern(int depth, int32_t w, int32_t h) {
  RenderBitmapPtr b(CreateRenderBitmap(depth));
  b->Create(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t v = depth == 16 ? uint32_t(y * 32 + x + 1) & 0x7FFF : 0x00000000u | uint32_t(y * 256 + x + 1);
      std::memcpy(b->PixelAddress(x, y), &v, size_t(depth / 8));
    }
  return b;
}

RenderBitmapPtr Blank(int depth, int32_t w, int32_t h) {
  RenderBitmapPtr b(CreateRenderBitmap(depth));
  b->Create(w, h);
  return b;
}

class MappingTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ForceNoSimdForTesting(false);
    InitBlitters();
  }
};

TEST_P(MappingTest, AxisAlignedQuadReproducesItsSource) {
  const int depth = GetParam();
  RenderBitmapPtr src = Pattern(depth, 8, 6), dst = Blank(depth, 20, 20);
  const Corner to[4] = {{3, 4}, {10, 4}, {10, 9}, {3, 9}};
  const Corner from[4] = {{0, 0}, {7, 0}, {7, 5}, {0, 5}};
  ASSERT_EQ(dst->DrawQuad(to, src.get(), from, nullptr, nullptr), 1);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) {
      const bool inside = x >= 3 && x <= 10 && y >= 4 && y <= 9;
      EXPECT_EQ(PixelAt(*dst, x, y), inside ? PixelAt(*src, x - 3, y - 4) : 0u) << x << "," << y;
    }
  EXPECT_EQ(dst->Dirty(), (Rect{3, 4, 11, 10}));
}

TEST_P(MappingTest, FlatTopTriangleDrawsOneHalfOpenPart) {
  const int depth = GetParam();
  RenderBitmapPtr src = Pattern(depth, 16, 16), dst = Blank(depth, 16, 16);
  const Corner to[3] = {{0, 0}, {8, 0}, {0, 8}};
  ASSERT_EQ(dst->DrawTriangle(to, src.get(), to, nullptr, nullptr), 1);
  int32_t drawn = 0;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      if (PixelAt(*dst, x, y) == 0) continue;
      ++drawn;
      EXPECT_LT(y, 8) << "the bottom scanline belongs to the next part";
      EXPECT_LE(x, 8 - y);
      EXPECT_EQ(PixelAt(*dst, x, y), PixelAt(*src, x, y));
    }
  EXPECT_EQ(drawn, 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2);
}

TEST_P(MappingTest, OnePixelSpansAndStrayCornersAreSafe) {
  const int depth = GetParam();
  RenderBitmapPtr src = Pattern(depth, 4, 4), dst = Blank(depth, 10, 10);
  // A quad one pixel wide: each span has xb == xa.
  const Corner thin[4] = {{5, 1}, {5, 1}, {5, 6}, {5, 6}};
  const Corner from[4] = {{1, 0}, {1, 0}, {1, 3}, {1, 3}};
  ASSERT_EQ(dst->DrawQuad(thin, src.get(), from, nullptr, nullptr), 1);
  EXPECT_EQ(PixelAt(*dst, 5, 1), PixelAt(*src, 1, 0));
  EXPECT_EQ(PixelAt(*dst, 4, 3), 0u);

  // Source corners far outside the source and destination corners outside
  // the bitmap draw only what lies inside both.
  RenderBitmapPtr big = Blank(depth, 10, 10);
  const Corner wide[4] = {{-30, -30}, {40, -30}, {40, 40}, {-30, 40}};
  const Corner stray[4] = {{-100, -100}, {200, -100}, {200, 200}, {-100, 200}};
  const Rect clip{-50, -50, 500, 500};
  EXPECT_EQ(big->DrawQuad(wide, src.get(), stray, &clip, nullptr), 1);
  EXPECT_EQ(big->Dirty(), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(big->DrawTriangle(wide, src.get(), stray, nullptr, nullptr), 1);

  // An empty cell draws nothing; a masked op without a mask is refused.
  BlitParams p;
  p.flags = 14;
  EXPECT_EQ(dst->DrawQuad(thin, src.get(), from, nullptr, &p), 0);
  p.flags = uint32_t(PixelOp::MaskFade);
  EXPECT_EQ(dst->DrawTriangle(thin, src.get(), from, nullptr, &p), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, MappingTest, testing::Values(16, 32));

}  // namespace
}  // namespace scr
