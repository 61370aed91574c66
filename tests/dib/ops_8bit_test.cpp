// The 8-bit pixel operations: copies and stretches, the masked copy and
// channel extraction, fills and the box blur.
#include <gtest/gtest.h>

#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

// Draws small 8-bit images through DibImage::Blt and compares single pixels with values worked out
// by hand. The ramp built here gives each pixel twice its column plus its row, so a result reveals
// which source position was read. Return values matter as much as pixels: 1 means the request was
// accepted, even if nothing changed, and 0 means the 8-bit code refuses that kind of blend.
std::unique_ptr<DibImage> Ramp(int width, int height) {
  auto image = MakeImage(8, width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) *image->PixelAt(x, y) = uint8_t(x * 2 + y);
  }
  return image;
}

TEST(Ops8, StretchChoosesBilinearByScale) {
  auto src = Ramp(100, 50);
  const DrawParams p = Params(DRAW_BILINEAR);
  auto up = MakeImage(8, 200, 100);
  ASSERT_EQ(up->Blt(nullptr, src.get(), nullptr, &p), 1);
  // Step 99/200 over the shrunk source: (2, 1) samples x 0.99, y 0.495, with
  // fx 253 and fy 126: top 1, bottom 2, result 1 (nearest would give 0).
  EXPECT_EQ(*up->PixelAt(2, 1), 1);
  // x is 199 * 99 / 200 = 98.505, so columns 98 and 99 are mixed and sampling stays inside the
  // source; the fractions add the final 1.
  EXPECT_EQ(*up->PixelAt(199, 99), 98 * 2 + 48 + 1);
  // A reduction takes the nearest pixel although DRAW_BILINEAR is set.
  auto down = MakeImage(8, 40, 20);
  ASSERT_EQ(down->Blt(nullptr, src.get(), nullptr, &p), 1);
  // Nearest: step 2.5 → source columns 0, 2, 5, ...
  EXPECT_EQ(*down->PixelAt(1, 0), 4);
  EXPECT_EQ(*down->PixelAt(2, 0), 10);
}

TEST(Ops8, MirroredCopy) {
  auto src = Ramp(10, 5);
  auto dst = MakeImage(8, 10, 5);
  // A left edge greater than the right one mirrors the source, so target column x reads column 9 -
  // x.
  const Rect mirrored{10, 0, 0, 5};
  ASSERT_EQ(dst->Blt(nullptr, src.get(), &mirrored, nullptr), 1);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(*dst->PixelAt(x, 3), (9 - x) * 2 + 3);
}

TEST(Ops8, ColorFillAndBlendOpacity) {
  auto dst = MakeImage(8, 4, 4, 7);
  DrawParams p = Params(DRAW_COLOR, 0, Argb(255, 1, 2, 0x33));
  EXPECT_EQ(dst->Blt(nullptr, nullptr, nullptr, &p), 1);
  EXPECT_EQ(*dst->PixelAt(3, 3), 0x33);
  // Alpha 0 is accepted but leaves the pixels alone, and the half alpha after it is refused; the
  // 0x33 checked below has survived both.
  p.color = Argb(0, 1, 2, 0x44);
  EXPECT_EQ(dst->Blt(nullptr, nullptr, nullptr, &p), 1);
  p.color = Argb(128, 1, 2, 0x44);
  EXPECT_EQ(dst->Blt(nullptr, nullptr, nullptr, &p), 0);
  EXPECT_EQ(*dst->PixelAt(3, 3), 0x33);
  auto src = MakeImage(8, 4, 4, 9);
  p = Params(DRAW_OPACITY, 128);
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 0);
  p = Params(DRAW_OPACITY, 255);
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  EXPECT_EQ(*dst->PixelAt(3, 3), 9);
  // An 8-bit fill keeps only the low byte of the value.
  EXPECT_EQ(dst->Fill(nullptr, 0x1234), 1);
  EXPECT_EQ(*dst->PixelAt(0, 0), 0x34);
}

TEST(Ops8, MaskedCopyExtractsChannels) {
  auto src = MakeImage(32, 3, 2, Argb(0xAA, 0xBB, 0xCC, 0xDD));
  // The last mask covers half a channel: blue gives 0xDD & 0xF0 = 0xD0, and the target keeps its
  // uncovered bits, 0x11 & 0x0F = 0x01, which makes 0xD1.
  for (auto [mask, want] : {std::pair{0x00FF0000u, 0xBB}, {0xFF000000u, 0xAA}, {0x000000F0u, 0xD1}}) {
    auto dst = MakeImage(8, 3, 2, 0x11);
    DrawParams p = Params(DRAW_CHANNELMASK);
    p.channel_mask = mask;
    ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
    EXPECT_EQ(*dst->PixelAt(2, 1), want) << std::hex << mask;
  }
  auto grey = MakeImage(8, 3, 2, 0xF0);
  auto dst = MakeImage(8, 3, 2, 0x0F);
  DrawParams p = Params(DRAW_CHANNELMASK);
  // For an 8-bit source the mask's top byte is applied directly to the pixel byte.
  p.channel_mask = 0x3C000000;
  ASSERT_EQ(dst->Blt(nullptr, grey.get(), nullptr, &p), 1);
  EXPECT_EQ(*dst->PixelAt(0, 0), 0x33);  // (0xF0 & 0x3C) | (0x0F & ~0x3C)
}

TEST(Ops8, BlurOfASpike) {
  auto image = MakeImage(8, 5, 1, 0);
  *image->PixelAt(2, 0) = 255;
  DrawParams p = Params(DRAW_BLUR);
  p.radius = 1;
  // No source: the image blurs onto itself, reading from a copy of the row.
  ASSERT_EQ(image->Blt(nullptr, nullptr, nullptr, &p), 1);
  // The window is 3 wide with weight 0x10000 / 3 = 21845. 255 * 21845 / 0x10000 is just under 85,
  // so 85 needs rounding rather than cutting.
  const int want[5] = {0, 85, 85, 85, 0};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(*image->PixelAt(x, 0), want[x]) << x;
}

TEST(Ops8, BlurRepeatsEdgesAndSurvivesHugeRadii) {
  auto src = MakeImage(8, 4, 1, 0);
  *src->PixelAt(0, 0) = 90;
  auto dst = MakeImage(8, 4, 1);
  DrawParams p = Params(DRAW_BLUR);
  p.radius = 1;
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  // The pixel left of the edge repeats the edge value: 180 / 3 = 60.
  EXPECT_EQ(*dst->PixelAt(0, 0), 60);  // 90 + 90 + 0
  EXPECT_EQ(*dst->PixelAt(1, 0), 30);
  // 2r + 1 is 0xFFFFFFFF here, the largest window an unsigned 32-bit value can count.
  p.radius = 0x7FFFFFFF;
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  EXPECT_EQ(*dst->PixelAt(0, 0), 0);  // the weight 0x10000 / (2r + 1) is 0
  p.radius = 0;  // no blur: the colour fill
  p.color = Argb(255, 0, 0, 5);
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  EXPECT_EQ(*dst->PixelAt(3, 0), 5);
  // With radius 0 the draw is no longer a blur, and a colour draw with DRAW_SRCALPHA is refused
  // for this target.
  p.flags |= DRAW_SRCALPHA;
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 0);
}

}  // namespace
