// The 32-bit fill slots in both forms: raw and masked fills, colour fills,
// coverage fills and the compose fills.
#include <gtest/gtest.h>

#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

// Runs each fill through Blt twice, once with the parameter false and once true, against the same
// exact pixel values, so the two forms must agree to the bit. The flags in DrawParams pick the
// fill; a source, where there is one, is an 8-bit image that gives the coverage. Several rows have
// an odd width and their last pixel checked, which a loop over pairs would leave to its tail.
class FillSlots : public testing::TestWithParam<bool> {
 protected:
  ScopedForm form_{GetParam()};
};

TEST_P(FillSlots, ColorFillShortcutAndForceBlend) {
  auto dst = MakeImage(32, 7, 3, Argb(5, 1, 1, 1));
  const uint32_t c = Argb(255, 16, 32, 48);
  DrawParams p = Params(DRAW_COLOR, 0, c);
  ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 6, 2), c);
  auto dst2 = MakeImage(32, 7, 3, Argb(5, 1, 1, 1));
  // An opaque colour in mode 0 is stored whole, alpha included. Forcing the blend gives the same
  // colour but keeps the destination's alpha of 5.
  p = Params(DRAW_COLOR | DRAW_FORCEBLEND, 0, c);
  ASSERT_EQ(dst2->Blt(nullptr, nullptr, nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst2, 6, 2), Argb(5, 16, 32, 48));
}

TEST_P(FillSlots, ColorFillModes) {
  auto dst = MakeImage(32, 7, 1, Argb(5, 100, 100, 100));
  // Alpha 128 weighs 129, and 255 * 129 >> 8 = 128 is added to 100.
  DrawParams p = Params(DRAW_COLOR | 1, 0, Argb(128, 255, 255, 255));  // Add
  ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 6, 0), Argb(5, 228, 228, 228));
  p = Params(DRAW_COLOR, 0, Argb(0, 255, 255, 255));
  const Rect off{100, 100, 200, 200};
  EXPECT_EQ(dst->Blt(&off, nullptr, nullptr, &p), 1);
  EXPECT_EQ(dst->Blt(nullptr, nullptr, nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 0, 0), Argb(5, 228, 228, 228));
}

TEST_P(FillSlots, FillAndMaskedFill) {
  auto dst = MakeImage(32, 9, 2, Argb(5, 6, 7, 8));
  ASSERT_EQ(dst->FillRect(1, 0, 7, 2, 0x12345678), 1);
  EXPECT_EQ(Pixel(*dst, 0, 0), Argb(5, 6, 7, 8));
  EXPECT_EQ(Pixel(*dst, 7, 1), 0x12345678u);
  EXPECT_EQ(Pixel(*dst, 8, 1), Argb(5, 6, 7, 8));
  DrawParams p = Params(DRAW_COLOR | DRAW_CHANNELMASK, 0, 0);
  // Set mask bits take the fill colour and clear bits keep the destination, so a colour of 0 here
  // clears alpha alone.
  p.channel_mask = 0xFF000000;
  ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 7, 1), 0x00345678u);
  EXPECT_EQ(Pixel(*dst, 8, 1), Argb(0, 6, 7, 8));
  p.channel_mask = 0xFFFFFFFF;
  p.color = 0xCAFEF00D;
  ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 8, 0), 0xCAFEF00Du);
}

TEST_P(FillSlots, MaskFillByCoverage) {
  auto coverage = MakeImage(8, 6, 2, 255);
  *coverage->PixelAt(1, 0) = 0;
  *coverage->PixelAt(2, 0) = 128;
  auto dst = MakeImage(32, 6, 2, Argb(40, 100, 100, 100));
  DrawParams p = Params(DRAW_COLOR | DRAW_SRCALPHA, 0, Argb(255, 200, 10, 0));
  ASSERT_EQ(dst->Blt(nullptr, coverage.get(), nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 0, 0), Argb(40, 200, 10, 0));      // w = 256
  EXPECT_EQ(Pixel(*dst, 1, 0), Argb(40, 100, 100, 100));   // coverage 0
  // Red is 100 + (100 * 129 >> 8) = 150. Green goes down: -90 * 129 >> 8 is -46, giving 54,
  // because the shift rounds towards minus infinity.
  EXPECT_EQ(Pixel(*dst, 2, 0), Argb(40, 150, 54, 49));     // w(128) = 129
  // Coverage is not stretched: 3 columns for a destination of 6 are refused.
  auto other = MakeImage(8, 3, 2, 255);
  EXPECT_EQ(dst->Blt(nullptr, other.get(), nullptr, &p), 0);
}

TEST_P(FillSlots, ComposeFills) {
  auto coverage = MakeImage(8, 5, 1, 255);
  *coverage->PixelAt(1, 0) = 128;
  *coverage->PixelAt(2, 0) = 0;
  auto dst = MakeImage(32, 5, 1, 0);
  Pixel(*dst, 3, 0) = Argb(255, 0, 0, 0);
  DrawParams p = Params(0x8E0, 0, Argb(255, 10, 20, 30));
  ASSERT_EQ(dst->Blt(nullptr, coverage.get(), nullptr, &p), 1);
  EXPECT_EQ(Pixel(*dst, 0, 0), Argb(255, 10, 20, 30));
  EXPECT_EQ(Pixel(*dst, 1, 0), Argb(128, 10, 20, 30));
  EXPECT_EQ(Pixel(*dst, 2, 0), Argb(0, 10, 20, 30));  // invisible colour over alpha 0
  EXPECT_EQ(Pixel(*dst, 3, 0), Argb(255, 10, 20, 30));
  p = Params(0x8E0 | 3, 0, Argb(255, 10, 20, 30));
  EXPECT_EQ(dst->Blt(nullptr, coverage.get(), nullptr, &p), 0);
  auto canvas = MakeImage(32, 3, 1, Argb(0, 9, 9, 9));
  Pixel(*canvas, 2, 0) = Argb(255, 0, 0, 0);
  p = Params(DRAW_COLOR | DRAW_DESTALPHA, 0, Argb(128, 200, 100, 50));
  // Over alpha 0 the colour is taken whole with its own alpha; over opaque black 200 * 129 >> 8
  // leaves 100 and alpha stays 255.
  ASSERT_EQ(canvas->Blt(nullptr, nullptr, nullptr, &p), 1);
  EXPECT_EQ(Pixel(*canvas, 0, 0), Argb(128, 200, 100, 50));
  EXPECT_EQ(Pixel(*canvas, 2, 0), Argb(255, 100, 50, 25));  // SW[255][128] = 128
}

INSTANTIATE_TEST_SUITE_P(Forms, FillSlots, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Mmx" : "Plain"; });

}  // namespace
