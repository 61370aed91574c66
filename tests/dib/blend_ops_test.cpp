// The 32-bit blend slots through DibImage::Blt, in both forms: the worked
// values, the weights, alpha handling, the copy shortcut and the refusals.
#include <gtest/gtest.h>

#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

class BlendSlots : public testing::TestWithParam<bool> {
 protected:
  bool Mmx() const { return GetParam(); }
  // Blends a 5 × 1 row of s onto a row of d (five pixels: one SIMD step and
  // a tail) and returns the result, checking that all five agree.
  uint32_t Blend(DrawFlags flags, uint32_t opacity, uint32_t s, uint32_t d, int* result = nullptr) {
    ScopedForm form(Mmx());
    auto src = MakeImage(32, 5, 1, s);
    auto dst = MakeImage(32, 5, 1, d);
    const DrawParams p = Params(flags, opacity);
    const int r = dst->Blt(nullptr, src.get(), nullptr, &p);
    if (result) *result = r;
    for (int x = 1; x < 5; ++x) EXPECT_EQ(Pixel(*dst, x, 0), Pixel(*dst, 0, 0));
    return Pixel(*dst, 0, 0);
  }
};

TEST_P(BlendSlots, WorkedValues) {
  const uint32_t grey200 = Argb(255, 200, 200, 200), grey100 = Argb(77, 100, 100, 100);
  EXPECT_EQ(Blend(0x10, 128, grey200, grey100), Argb(77, 150, 150, 150));
  EXPECT_EQ(Blend(0x10 | 1, 255, grey200, grey100), Argb(77, 255, 255, 255));  // Add
  EXPECT_EQ(Blend(0x10 | 2, 255, grey200, grey100), Argb(77, 0, 0, 0));        // Subtract
  const uint32_t grey20 = Argb(9, 20, 20, 20);
  const uint32_t multiplied = Mmx() ? 1 : 2;
  EXPECT_EQ(Blend(0x10 | 3, 255, grey20, grey20), Argb(9, multiplied, multiplied, multiplied));
  const uint32_t screened = Mmx() ? 128 : 127;
  EXPECT_EQ(Blend(0x10 | 4, 255, Argb(255, 0, 0, 0), Argb(1, 127, 127, 127)),
            Argb(1, screened, screened, screened));
  EXPECT_EQ(Blend(0x10 | 5, 255, Argb(0, 10, 200, 30), Argb(3, 20, 100, 40)), Argb(3, 20, 200, 40));  // Lighten
  EXPECT_EQ(Blend(0x10 | 6, 255, Argb(0, 10, 200, 30), Argb(3, 20, 100, 40)), Argb(3, 10, 100, 30));  // Darken
}

TEST_P(BlendSlots, OpaqueNormalCopiesUnlessForced) {
  const uint32_t s = Argb(10, 1, 2, 3), d = Argb(200, 9, 9, 9);
  EXPECT_EQ(Blend(0x10, 255, s, d), s);
  EXPECT_EQ(Blend(0, 0, s, d), s);
  EXPECT_EQ(Blend(0x10 | DRAW_FORCEBLEND, 255, s, d), Argb(200, 1, 2, 3));
}

TEST_P(BlendSlots, SourceAlphaWeights) {
  const uint32_t d = Argb(66, 100, 100, 100);
  // Alpha 0 leaves the pixel as it is in every mode.
  for (uint32_t mode = 0; mode < 7; ++mode) {
    EXPECT_EQ(Blend(0x800 | mode, 0, Argb(0, 255, 0, 200), d), d) << mode;
  }
  // o = 128, alpha 255: w(128) = 129.
  EXPECT_EQ(Blend(0x810, 128, Argb(255, 200, 200, 200), d), Argb(66, 150, 150, 150));
  // Full alpha at full opacity takes the source colour; the alpha stays.
  EXPECT_EQ(Blend(0x800, 0, Argb(255, 1, 2, 3), d), Argb(66, 1, 2, 3));
  // a = (128 × 255 + 127) / 255 = 128 → w = 129.
  EXPECT_EQ(Blend(0x800, 0, Argb(128, 200, 200, 200), d), Argb(66, 150, 150, 150));
}

TEST_P(BlendSlots, OpacityChecks) {
  int r = -1;
  const uint32_t d = Argb(1, 2, 3, 4);
  EXPECT_EQ(Blend(0x10, 0, Argb(255, 255, 255, 255), d, &r), d);
  EXPECT_EQ(r, 1);
  Blend(0x10, 256, Argb(255, 255, 255, 255), d, &r);
  EXPECT_EQ(r, 0);
  Blend(0x810, 256, Argb(255, 255, 255, 255), d, &r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(Blend(0x10 | 7, 128, Argb(255, 255, 255, 255), d, &r), d);  // 7 is no mode
  EXPECT_EQ(r, 0);
}

TEST_P(BlendSlots, StretchIsNormalOnly) {
  ScopedForm form(Mmx());
  auto src = MakeImage(32, 2, 2, Argb(255, 9, 9, 9));
  auto dst = MakeImage(32, 4, 4, Argb(255, 1, 1, 1));
  for (DrawFlags flags : {DrawFlags(0x10 | 1), DrawFlags(0x800 | 1)}) {
    const DrawParams p = Params(flags, 128);
    EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 0);
  }
  EXPECT_EQ(Pixel(*dst, 3, 3), Argb(255, 1, 1, 1));
  const DrawParams p = Params(0x10, 128);
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 3, 3), Argb(255, 5, 5, 5));  // 1 + floor(8 × 129 / 256)
}

// Alpha 0, 4 across a 2 × 2 source stretched to 4 × 4: the interpolated
// levels are 0, 1, 2, 3; the cut drops the faint 1 and 2.
TEST_P(BlendSlots, AlphaCutDropsFaintFringes) {
  ScopedForm form(Mmx());
  auto src = MakeImage(32, 2, 2, Argb(0, 255, 255, 255));
  Pixel(*src, 1, 0) = Pixel(*src, 1, 1) = Argb(4, 255, 255, 255);
  for (bool cut : {false, true}) {
    auto dst = MakeImage(32, 4, 4, Argb(255, 0, 0, 0));
    const DrawParams p = Params(0x800 | DRAW_BILINEAR | (cut ? DRAW_ALPHACUT : 0));
    ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
    EXPECT_EQ(Pixel(*dst, 0, 2), Argb(255, 0, 0, 0));
    EXPECT_EQ(Pixel(*dst, 1, 2), cut ? Argb(255, 0, 0, 0) : Argb(255, 1, 1, 1));  // w(1) = 2
    EXPECT_EQ(Pixel(*dst, 2, 2), cut ? Argb(255, 0, 0, 0) : Argb(255, 2, 2, 2));  // w(2) = 3
    EXPECT_EQ(Pixel(*dst, 3, 2), Argb(255, 3, 3, 3));                             // w(3) = 4
  }
}

TEST_P(BlendSlots, EightBitSourceBlendsItsPalette) {
  ScopedForm form(Mmx());
  auto src = MakeImage(8, 5, 3, 200);
  for (DrawFlags flags : {DrawFlags(0x10), DrawFlags(0x810)}) {
    auto dst = MakeImage(32, 5, 3, Argb(9, 100, 100, 100));
    const DrawParams p = Params(flags, 128);
    EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
    EXPECT_EQ(Pixel(*dst, 4, 2), Argb(9, 150, 150, 150)) << flags;
  }
  auto dst = MakeImage(32, 5, 3, Argb(9, 100, 100, 100));
  const DrawParams add = Params(0x10 | 1, 128);
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &add), 0);
}

TEST_P(BlendSlots, ComposeOntoDestinationAlpha) {
  ScopedForm form(Mmx());
  auto src = MakeImage(32, 5, 1, Argb(77, 200, 10, 30));
  auto dst = MakeImage(32, 5, 1, Argb(0, 1, 2, 3));
  Pixel(*dst, 4, 0) = Argb(255, 100, 100, 100);
  DrawParams p = Params(DRAW_DESTALPHA | DRAW_OPACITY, 128);
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 0, 0), Argb(128, 200, 10, 30));
  EXPECT_EQ(Pixel(*dst, 4, 0), Argb(255, 150, 54, 64));  // SW[255][128] = 128 → w = 129, floored
  // Compose with the source alpha: X = 77 onto alpha 0 writes the colour with 77.
  auto dst2 = MakeImage(32, 5, 1, Argb(0, 1, 2, 3));
  p = Params(0x820);
  ASSERT_EQ(dst2->Blt(nullptr, src.get(), nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst2, 3, 0), Argb(77, 200, 10, 30));
  p = Params(0x820 | 1);
  EXPECT_EQ(dst2->Blt(nullptr, src.get(), nullptr, &p), 0);
  auto big = MakeImage(32, 10, 2, 0);
  p = Params(0x20);
  EXPECT_EQ(big->Blt(nullptr, src.get(), nullptr, &p), 0);  // a stretch
}

INSTANTIATE_TEST_SUITE_P(Forms, BlendSlots, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Mmx" : "Plain"; });

}  // namespace
