// The colour filters in both forms: the worked values, the strength, the
// copied alpha, clipping to both images and clamped parameters.
#include <gtest/gtest.h>

#include <algorithm>

#include "dib/convert_dib.h"
#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

// The filter of one pixel: source s onto a destination of garbage.
uint32_t Filter(PixelOp op, bool mmx, uint32_t s, const DrawParams& p) {
  // The guard is a local, so the chosen form holds until the function returns and covers the call
  // to op.
  ScopedForm form(mmx);
  auto src = MakeImage(32, 5, 1, s);  // one SIMD step and a tail
  auto dst = MakeImage(32, 5, 1, 0xDEADBEEF);
  const Rect r{0, 0, 5, 1};
  EXPECT_EQ(op(*dst, r, src.get(), &r, &p), 1);
  // All five pixels get the same source, so a tail that computes differently from the SIMD step
  // shows up here, and pixel 0 can stand for the whole row in the return value.
  for (int x = 1; x < 5; ++x) EXPECT_EQ(Pixel(*dst, x, 0), Pixel(*dst, 0, 0));
  return Pixel(*dst, 0, 0);
}

// The filters read channel_mask as a strength from 0 to 255 only when DRAW_GENERATED is set, so
// both fields have to be filled together.
DrawParams Strength(uint32_t g) {
  DrawParams p;
  p.flags = DRAW_GENERATED;
  p.channel_mask = g;
  return p;
}

// Packs the balance settings into fields that other draws use differently: two 16-bit multipliers
// in color, the red one in ramp, and the offsets in mask_x and mask_y. Each offset goes through
// uint16_t first, otherwise the sign bits of a negative blue would overwrite green: blue -60 and
// green 60 pack to 0x003CFFC4. A multiplier of 128 leaves a channel as it is.
DrawParams BalanceParams(uint32_t blueMul, uint32_t greenMul, uint32_t redMul, int16_t blueAdd, int16_t greenAdd,
                         int16_t redAdd) {
  DrawParams p;
  p.color = blueMul | greenMul << 16;
  p.ramp = redMul;
  p.mask_x = int32_t(uint32_t(uint16_t(blueAdd)) | uint32_t(uint16_t(greenAdd)) << 16);
  p.mask_y = redAdd;
  return p;
}

// Hue and saturation are signed but travel in unsigned fields, so -120 is carried as its two's
// complement bits. A nonzero setHue makes hue replace the pixel's own hue instead of being added
// to it.
DrawParams HlsParams(int32_t hue, int32_t saturation, int32_t lightness, int32_t setHue) {
  DrawParams p;
  p.color = uint32_t(hue);
  p.ramp = uint32_t(saturation);
  p.mask_x = lightness;
  p.mask_y = setHue;
  return p;
}

TEST(ColorFilters, WorkedValues) {
  struct Case {
    const char* name;
    PixelOp op;
    uint32_t source;
    DrawParams params;
    uint32_t plain, mmx;
  };
  DrawParams ignoredStrength;
  ignoredStrength.channel_mask = 0;  // without DRAW_GENERATED the strength is 255
  const Case cases[] = {
      {"grey of blue", &DibPixelOps32::Grayscale, Argb(0x5A, 0, 0, 255), {}, Argb(0x5A, 29, 29, 29),
       Argb(0x5A, 28, 28, 28)},
      {"grey of blue at word 1 = 0", &DibPixelOps32::Grayscale, Argb(1, 0, 0, 255), ignoredStrength,
       Argb(1, 29, 29, 29), Argb(1, 28, 28, 28)},
      {"half grey", &DibPixelOps32::Grayscale, Argb(3, 0, 0, 255), Strength(127), Argb(3, 14, 14, 142),
       Argb(3, 14, 14, 141)},
      {"negative", &DibPixelOps32::Negative, Argb(0x80, 0x12, 0, 255), {}, Argb(0x80, 0xED, 255, 0),
       Argb(0x80, 0xED, 255, 0)},
      {"negative at strength 0", &DibPixelOps32::Negative, Argb(0x80, 0x12, 0, 255), Strength(0),
       Argb(0x80, 0x12, 0, 255), Argb(0x80, 0x12, 0, 255)},
      {"balance unchanged", &DibPixelOps32::ColorBalance, Argb(9, 10, 20, 30), BalanceParams(128, 128, 128, 0, 0, 0),
       Argb(9, 10, 20, 30), Argb(9, 10, 20, 30)},
      {"balance green -20", &DibPixelOps32::ColorBalance, Argb(9, 10, 20, 30),
       BalanceParams(128, 128, 128, 0, -20, 0), Argb(9, 10, 0, 30), Argb(9, 10, 0, 30)},
      {"balance each channel", &DibPixelOps32::ColorBalance, Argb(9, 100, 100, 100),
       BalanceParams(64, 256, 200, -60, 60, 1), Argb(9, 157, 255, 0), Argb(9, 157, 255, 0)},
      {"hls of red", &DibPixelOps32::HlsShift, Argb(0x33, 255, 0, 0), HlsParams(0, 0, 0, 0), Argb(0x33, 254, 0, 0),
       Argb(0x33, 254, 0, 0)},
      {"hls set hue 240", &DibPixelOps32::HlsShift, Argb(0x33, 255, 0, 0), HlsParams(240, 0, 0, 1),
       Argb(0x33, 0, 0, 254), Argb(0x33, 0, 0, 254)},
      {"hls add -120", &DibPixelOps32::HlsShift, Argb(0x33, 255, 0, 0), HlsParams(-120, 0, 0, 0),
       Argb(0x33, 0, 0, 254), Argb(0x33, 0, 0, 254)},
      {"hls add 300 to green wraps to 60", &DibPixelOps32::HlsShift, Argb(0x33, 0, 255, 0), HlsParams(300, 0, 0, 0),
       Argb(0x33, 254, 254, 0), Argb(0x33, 254, 254, 0)},
      {"hls grey out", &DibPixelOps32::HlsShift, Argb(0x33, 255, 0, 0), HlsParams(0, -255, 0, 0),
       Argb(0x33, 127, 127, 127), Argb(0x33, 127, 127, 127)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filter(c.op, false, c.source, c.params), c.plain) << c.name;
    EXPECT_EQ(Filter(c.op, true, c.source, c.params), c.mmx) << c.name;
  }
}

// Scalar models of the filters, and the strength step B(s, f, w(g)).
uint32_t StepToward(uint32_t s, uint32_t f, uint32_t g) {
  // The weight runs from 0 to 256, so strength 0 returns the source exactly and strength 255
  // returns the filtered value exactly; 127 becomes 128, one half.
  const int w = g ? int(g) + 1 : 0;
  uint32_t out = s & 0xFF000000;
  for (int c = 0; c < 3; ++c) {
    const int sc = int(Channel(s, c)), fc = int(Channel(f, c));
    // The shift rounds a negative difference downwards. Going from 255 to 28 at weight 128 gives
    // -227 * 128 >> 8 = -114, hence 141 and not 142.
    out |= uint32_t(sc + (((fc - sc) * w) >> 8)) << (8 * c);
  }
  return out;
}

TEST(ColorFilters, BothFormsFollowTheirFormulas) {
  std::mt19937 rng(41);
  for (int round = 0; round < 2000; ++round) {
    const uint32_t s = uint32_t(rng()), g = rng() % 256;
    const DrawParams strength = Strength(g);
    const uint32_t b = Channel(s, 0), gr = Channel(s, 1), r = Channel(s, 2);
    // The MMX weights add up to 256, so white stays 255 even though the shift drops the fraction.
    const uint32_t lumaPlain = Luma(b, gr, r), lumaMmx = (29 * b + 150 * gr + 77 * r) >> 8;
    EXPECT_EQ(Filter(&DibPixelOps32::Grayscale, false, s, strength), StepToward(s, lumaPlain * 0x010101u, g));
    EXPECT_EQ(Filter(&DibPixelOps32::Grayscale, true, s, strength), StepToward(s, lumaMmx * 0x010101u, g));
    for (const bool mmx : {false, true}) {
      EXPECT_EQ(Filter(&DibPixelOps32::Negative, mmx, s, strength), StepToward(s, ~s & 0xFFFFFF, g));
    }
    // Balance parameters drawn past their ranges are clamped, so the forms agree.
    const uint32_t muls[3] = {uint32_t(rng() % 300), uint32_t(rng() % 300), uint32_t(rng() % 300)};
    // The first offset covers the whole 16-bit range, while the other two stay near the limits of
    // -768 and 512 so that values on both sides of them turn up often.
    const int16_t adds[3] = {int16_t(rng()), int16_t(int(rng() % 1600) - 800), int16_t(int(rng() % 1600) - 800)};
    DrawParams balance = BalanceParams(muls[0], muls[1], muls[2], adds[0], adds[1], adds[2]);
    // BalanceParams sets no flags, so without this the strength in channel_mask would be ignored
    // and 255 used.
    balance.flags = DRAW_GENERATED;
    balance.channel_mask = g;
    uint32_t f = 0;
    for (int c = 0; c < 3; ++c) {
      // The product is formed before the shift, and a multiplier of 300 counts as 256, which
      // doubles the channel. The offset is clamped by itself first, then the sum is cut to 0..255.
      const int v = int(Channel(s, c) * std::min(muls[c], 256u) >> 7) + std::clamp<int>(adds[c], -768, 512);
      f |= uint32_t(std::clamp(v, 0, 255)) << (8 * c);
    }
    EXPECT_EQ(Filter(&DibPixelOps32::ColorBalance, false, s, balance), StepToward(s, f, g));
    EXPECT_EQ(Filter(&DibPixelOps32::ColorBalance, true, s, balance), StepToward(s, f, g));
  }
}

TEST(ColorFilters, HlsParametersAreClamped) {
  // Far out of range: the hue clamps to 359, the offsets to ±768, which
  // saturate lightness and saturation either way.
  const uint32_t s = Argb(0, 10, 200, 30);
  // Clamping and wrapping can be told apart here, since 100000 modulo 360 would be hue 280, not
  // 359.
  EXPECT_EQ(Filter(&DibPixelOps32::HlsShift, false, s, HlsParams(100000, 0, 0, 1)),
            Filter(&DibPixelOps32::HlsShift, false, s, HlsParams(359, 0, 0, 1)));
  EXPECT_EQ(Filter(&DibPixelOps32::HlsShift, false, s, HlsParams(0, 0, 1 << 30, 0)), Argb(0, 255, 255, 255));
  EXPECT_EQ(Filter(&DibPixelOps32::HlsShift, false, s, HlsParams(0, 0, INT32_MIN, 0)), Argb(0, 0, 0, 0));
}

TEST(ColorFilters, RectsAreCutToBothImages) {
  std::mt19937 rng(4);
  auto src = MakeImage(32, 3, 3);
  Randomize(*src, rng);
  const PixelOp ops[] = {&DibPixelOps32::Grayscale, &DibPixelOps32::ColorBalance, &DibPixelOps32::HlsShift,
                         &DibPixelOps32::Negative};
  for (const PixelOp op : ops) {
    auto dst = MakeImage(32, 4, 4, 0x01010101);
    // The rects differ in size, 12 by 12 against 3 by 3, yet nothing is stretched: pixels are
    // paired by their distance from each rect's top left corner.
    const Rect d{-2, -2, 10, 10}, s{0, 0, 3, 3};
    const DrawParams none{};
    ASSERT_EQ(op(*dst, d, src.get(), &s, &none), 1);
    // Only destination (0, 0) meets the source, at its pixel (2, 2).
    auto expected = MakeImage(32, 1, 1);
    const Rect one{0, 0, 1, 1}, corner{2, 2, 3, 3};
    ASSERT_EQ(op(*expected, one, src.get(), &corner, &none), 1);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(*dst, x, y), x || y ? 0x01010101u : Pixel(*expected, 0, 0));
    }
    // Empty, reversed and distant rects draw nothing; an 8-bit source is refused.
    const std::vector<uint8_t> before = Snapshot(*dst);
    // In order: zero width, right before left, beyond the images, and wholly to the left. Each
    // serves once as destination and once as source, and drawing nothing still counts as success,
    // unlike the refused depth below.
    for (const Rect& r : {Rect{2, 2, 2, 3}, Rect{3, 0, 1, 2}, Rect{50, 50, 60, 60}, Rect{-9, 0, -2, 2}}) {
      EXPECT_EQ(op(*dst, r, src.get(), &s, &none), 1);
      EXPECT_EQ(op(*dst, d, src.get(), &r, &none), 1);
    }
    auto src8 = MakeImage(8, 3, 3);
    EXPECT_EQ(op(*dst, d, src8.get(), &s, &none), 0);
    EXPECT_EQ(Snapshot(*dst), before);
  }
}

TEST(ColorFilters, DrawTheDestinationRectFromTheSourceRectsCorner) {
  // A 4 x 4 destination rect over a 2 x 2 source rect: all 16 pixels, read
  // from the source rect's top-left on; the drawing origin is not added.
  const PixelOp ops[] = {&DibPixelOps32::Grayscale, &DibPixelOps32::ColorBalance, &DibPixelOps32::HlsShift,
                         &DibPixelOps32::Negative};
  std::mt19937 rng(5);
  auto src = MakeImage(32, 6, 6);
  Randomize(*src, rng);
  const DrawParams none{};
  for (const PixelOp op : ops) {
    for (const bool mmx : {false, true}) {
      ScopedForm form(mmx);
      auto dst = MakeImage(32, 7, 7, 0x01010101);
      dst->SetOrigin(1, 2);
      const Rect d{2, 1, 6, 5}, s{1, 2, 3, 4};
      ASSERT_EQ(op(*dst, d, src.get(), &s, &none), 1);
      for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
          uint32_t expected = 0x01010101;
          if (x >= d.left && x < d.right && y >= d.top && y < d.bottom) {
            auto one = MakeImage(32, 1, 1);
            const Rect at{0, 0, 1, 1}, from{x - 1, y + 1, x, y + 2};
            EXPECT_EQ(op(*one, at, src.get(), &from, &none), 1);
            expected = Pixel(*one, 0, 0);
          }
          EXPECT_EQ(Pixel(*dst, x, y), expected) << x << "," << y << " mmx " << mmx;
        }
      }
    }
  }
}

}  // namespace
