// ConvertDib over the depth pairs, the channel helpers and HLS.
#include <gtest/gtest.h>

#include <cstring>

#include "dib/convert_dib.h"
#include "dib/dib_image.h"
#include "dib/packed_dib.h"

namespace {

// Pairs the packed DIB memory with the DibBits view that ConvertDib takes. The constructor only
// allocates; bits has nothing to work on until Attach runs, so a test that supplies pixels writes
// them first and then attaches.
struct Source {
  PackedDib dib;
  DibBits bits;
  Source(uint32_t bit_count, int32_t w, int32_t h, uint32_t colors = 0)
      : dib(PackedDib::Allocate(bit_count, w, h, colors)) {}
  // ASSERT_EQ leaves only this function when it fails. The calling test is marked as failed but
  // goes on with a view that was not attached.
  void Attach() { ASSERT_EQ(bits.Attach(dib.data(), dib.size(), nullptr, 0), 1); }
};

// Copies four bytes, so the image must be 32 bits deep. On a little-endian machine blue ends up in
// the low byte and alpha in the high one, which is why expected values read 0xAARRGGBB. Going
// through memcpy avoids aliasing the byte buffer as uint32_t.
uint32_t Pixel32(const DibImage& image, int x, int y) {
  uint32_t v;
  std::memcpy(&v, image.PixelAt(x, y), 4);
  return v;
}

// One 16-bit 5-5-5 pixel converted to 32 and to 8 bits.
uint32_t From555(uint16_t p, int depth) {
  Source s(16, 1, 1);
  std::memcpy(s.dib.bits(), &p, 2);
  s.Attach();
  DibImage image(depth);
  EXPECT_EQ(image.CreateFromBits(s.bits), 1);
  // An 8-bit image has one byte per pixel, so only that byte may be read here; Pixel32 would take
  // in three bytes that do not belong to the pixel.
  return depth == 8 ? *image.PixelAt(0, 0) : Pixel32(image, 0, 0);
}

TEST(ConvertDib, SixteenBitChannelsRepeatTheirTopBits) {
  EXPECT_EQ(From555(0x7FFF, 32), 0xFFFFFFFFu);
  // A five-bit 16 becomes 16 << 3 | 16 >> 2 = 128 + 4 = 0x84. Repeating the top bits is what lets
  // 31 reach 255 in the line above; a plain shift would stop at 248. Alpha is 255 although the top
  // bit of the pixel is clear.
  EXPECT_EQ(From555(16 << 10 | 16 << 5 | 16, 32), 0xFF848484u);  // 132
  EXPECT_EQ(From555(0x001F, 8), 255u);                           // blue channel, not luma
  EXPECT_EQ(From555(0x7C00, 8), 0u);
}

TEST(ConvertDib, LumaOfThirtyTwoBitPixels) {
  struct Case {
    uint32_t pixel, luma;
  } cases[] = {{0xFFFFFF, 255}, {0xFF0000, 76}, {0x00FF00, 149}, {0x0000FF, 29}};
  // The primaries add up to 76 + 149 + 29 = 254 while white gives 255, so the weighted sum is
  // rounded down once, at the end. Rounding each channel separately would darken white.
  for (const Case& c : cases) {
    Source s(32, 1, 1);
    std::memcpy(s.dib.bits(), &c.pixel, 4);
    s.Attach();
    DibImage image(8);
    ASSERT_EQ(image.Create(1, 1), 1);
    ASSERT_EQ(ConvertDib(image, 0, 0, s.bits, nullptr), 1);
    EXPECT_EQ(*image.PixelAt(0, 0), c.luma) << std::hex << c.pixel;
  }
}

TEST(ConvertDib, BottomUpTwentyFourBitsIntoTopDownThirtyTwoStayUpright) {
  Source s(24, 2, 2);
  s.dib.TopDownRow(0)[0] = 11;  // top-left blue
  // Byte 5 is 3 * 1 + 2, the red byte of the second pixel, as bytes run blue, green, red.
  s.dib.TopDownRow(1)[5] = 22;  // bottom-right red
  s.Attach();
  DibImage image(32);
  // The negative height makes the destination top-down while the source is bottom-up. The two
  // marked corners would trade rows if the conversion copied rows in memory order.
  ASSERT_EQ(image.Create(2, -2), 1);
  ASSERT_EQ(ConvertDib(image, 0, 0, s.bits, nullptr), 1);
  EXPECT_EQ(Pixel32(image, 0, 0), 0xFF00000Bu);
  EXPECT_EQ(Pixel32(image, 1, 1), 0xFF160000u);
  EXPECT_EQ(Pixel32(image, 1, 0), 0xFF000000u);
}

TEST(ConvertDib, TwentyFourToThirtyTwoOverOddWidthsAndOffsets) {
  for (int32_t w = 1; w <= 17; ++w) {
    Source s(24, w, 3);
    // Starts after the 40-byte header, which must stay intact for Attach. The pattern also fills
    // the padding at the row ends, so a conversion that took padding for pixels would show up in
    // the comparison.
    for (size_t i = 40; i < s.dib.size(); ++i) s.dib.data()[i] = uint8_t(i * 13 + w);
    s.Attach();
    // Starting at column 1 puts the first source pixel three bytes into the row, off any four-byte
    // boundary.
    for (int32_t sx : {0, 1}) {
      if (sx >= w) continue;
      DibImage image(32);
      // Two columns more than the source leave column 0 and the column after the last pixel as
      // guards. Both must still be 0 afterwards, which catches writes that run past either end of
      // a row.
      ASSERT_EQ(image.Create(w + 2, 3), 1);
      const Rect r{sx, 0, w, 3};
      ASSERT_EQ(ConvertDib(image, 1, 0, s.bits, &r), 1);
      for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(Pixel32(image, 0, y), 0u);
        for (int x = sx; x < w; ++x) {
          const uint8_t* p = s.bits.Row(y) + 3 * x;
          ASSERT_EQ(Pixel32(image, 1 + x - sx, y), 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0])
              << w << " " << sx << " " << x << "," << y;
        }
        EXPECT_EQ(Pixel32(image, 1 + w - sx, y), 0u) << w;
      }
    }
  }
}

TEST(ConvertDib, PaletteIndexesPastTheTableGiveOpaqueBlack) {
  // An 8-bit pixel can hold 200 although the table has just 16 entries, so the index has to be
  // checked before the lookup.
  Source s(8, 2, 1, 16);
  s.dib.palette()[3] = {1, 2, 3, 0};
  s.dib.TopDownRow(0)[0] = 3;
  s.dib.TopDownRow(0)[1] = 200;
  s.Attach();
  DibImage image(32);
  ASSERT_EQ(image.Create(2, 1), 1);
  ASSERT_EQ(ConvertDib(image, 0, 0, s.bits, nullptr), 1);
  // The entry {1, 2, 3, 0} is stored blue first, giving 0x030201. Its fourth byte is 0, yet alpha
  // comes out as 255.
  EXPECT_EQ(Pixel32(image, 0, 0), 0xFF030201u);
  EXPECT_EQ(Pixel32(image, 1, 0), 0xFF000000u);
}

TEST(ConvertDib, PackedIndexesUnpackHighBitsFirst) {
  // Nine one-bit pixels need a second byte and three four-bit pixels end in half a byte, so both
  // rows test the step across a byte boundary.
  Source one(1, 9, 1, 2), four(4, 3, 1, 16);
  one.dib.TopDownRow(0)[0] = 0xA0;  // pixels 1, 0, 1, 0, ...
  one.dib.TopDownRow(0)[1] = 0x80;  // pixel 8
  four.dib.TopDownRow(0)[0] = 0x5C;
  four.dib.TopDownRow(0)[1] = 0x70;
  one.Attach();
  four.Attach();
  DibImage a(8), b(8);
  ASSERT_EQ(a.Create(9, 1), 1);
  ASSERT_EQ(b.Create(3, 1), 1);
  ASSERT_EQ(ConvertDib(a, 0, 0, one.bits, nullptr), 1);
  ASSERT_EQ(ConvertDib(b, 0, 0, four.bits, nullptr), 1);
  // An 8-bit destination receives the index itself, not a colour from the table: 0x5C splits into
  // 5 and 12, and the high half of 0x70 gives 7.
  const uint8_t want_one[9] = {1, 0, 1, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(std::memcmp(a.PixelAt(0, 0), want_one, 9), 0);
  const uint8_t want_four[3] = {5, 12, 7};
  EXPECT_EQ(std::memcmp(b.PixelAt(0, 0), want_four, 3), 0);
}

TEST(ConvertDib, SubRectanglesAndWiderBitFieldsAndUnsupportedPairs) {
  // 32-bit bit fields with 10-bit channels: each keeps its top 8 bits.
  std::vector<uint8_t> bytes(40 + 12 + 4);
  DibInfoHeader h{40, 1, 1, 1, 16, kDibBitfields, 0, 0, 0, 0, 0};
  std::memcpy(bytes.data(), &h, 40);
  const uint32_t masks[3] = {0xFC00, 0x3F0, 0xF};  // 6, 6, 4 bits
  std::memcpy(bytes.data() + 40, masks, 12);
  const uint16_t p = 0xFFFF;
  std::memcpy(bytes.data() + 52, &p, 2);
  DibBits sixteen;
  ASSERT_EQ(sixteen.Attach(bytes.data(), bytes.size(), nullptr, 0), 1);
  DibImage image(32);
  ASSERT_EQ(image.Create(4, 4), 1);
  ASSERT_EQ(ConvertDib(image, 1, 1, sixteen, nullptr), 1);
  // Channels of six and four bits that are all ones must both widen to 255.
  EXPECT_EQ(Pixel32(image, 1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel32(image, 0, 0), 0u);

  // The mask covers bits 4 to 13. Its top eight bits start at bit 6, hence shift 6 and width 8;
  // the lowest two bits are dropped.
  const ChannelField wide = MakeChannelField(0x3FF << 4);
  EXPECT_EQ(wide.shift, 6);
  EXPECT_EQ(wide.width, 8);
  EXPECT_EQ(UnpackChannel(wide, 0xAB << 6) & 255, 0xABu);

  // A source rect partly outside the source is cut, the destination with it.
  Source s(24, 2, 2);
  std::memset(s.dib.bits(), 0x40, s.dib.size() - 40);
  s.Attach();
  DibImage cut(32);
  ASSERT_EQ(cut.Create(4, 4), 1);
  // The rect is three pixels wide and high, but its first row and column lie outside the source.
  // Cutting them moves the destination start to (1, 1), so the 2 x 2 source lands on (1, 1) to (2,
  // 2) and the pixels around it stay 0.
  const Rect r{-1, -1, 2, 2};
  ASSERT_EQ(ConvertDib(cut, 0, 0, s.bits, &r), 1);
  EXPECT_EQ(Pixel32(cut, 0, 0), 0u);
  EXPECT_EQ(Pixel32(cut, 1, 1), 0xFF404040u);
  EXPECT_EQ(Pixel32(cut, 2, 2), 0xFF404040u);
  EXPECT_EQ(Pixel32(cut, 3, 3), 0u);

  Source eight(8, 2, 2, 256);
  eight.Attach();
  Source four(4, 2, 2, 16);
  four.Attach();
  // Eight bits into four is not a supported pair, and the call reports that with 0.
  EXPECT_EQ(ConvertDib(four.bits, 0, 0, eight.bits, nullptr), 0);
}

TEST(ConvertDib, EveryPairAgreesWithTheThirtyTwoBitPath) {
  // Grey values through every supported depth land on the same 32-bit pixel.
  const uint8_t greys[4] = {0, 85, 170, 255};
  Source pal(8, 4, 1, 4);
  for (int i = 0; i < 4; ++i) {
    pal.dib.palette()[i] = {greys[i], greys[i], greys[i], 0};
    pal.dib.TopDownRow(0)[i] = uint8_t(i);
  }
  pal.Attach();
  for (uint32_t depth : {24u, 32u}) {
    Source mid(depth, 4, 1);
    mid.Attach();
    // The destination is a bare DibBits view here, so the pixels land in the memory of mid, which
    // then serves as the source for the 32-bit and luma conversions.
    ASSERT_EQ(ConvertDib(mid.bits, 0, 0, pal.bits, nullptr), 1);
    DibImage out(32);
    ASSERT_EQ(out.Create(4, 1), 1);
    ASSERT_EQ(ConvertDib(out, 0, 0, mid.bits, nullptr), 1);
    // Multiplying by 0x010101 repeats the grey in all three colour bytes: 85 gives 0x555555.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixel32(out, i, 0), 0xFF000000u | greys[i] * 0x010101u);
    DibImage luma(8);
    ASSERT_EQ(luma.Create(4, 1), 1);
    ASSERT_EQ(ConvertDib(luma, 0, 0, mid.bits, nullptr), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(*luma.PixelAt(i, 0), greys[i]);
  }
}

TEST(ColorHelpers, HlsWorkedValues) {
  // The result packs hue into bits 16 and up, lightness into the middle byte and saturation into
  // the low byte. Red has lightness (255 + 0) / 2 = 127, rounded down.
  const uint32_t red = RgbToHls(0xFF0000);
  EXPECT_EQ(red >> 16, 0u);
  EXPECT_EQ((red >> 8) & 255, 127u);
  EXPECT_EQ(red & 255, 255u);
  // The lost half step of lightness shows on the way back: 2 * 127 = 254, so red returns as 0xFE.
  EXPECT_EQ(HlsToRgb(red), 0xFE0000u);
  EXPECT_EQ(RgbToHls(0x808080), 128u << 8);
  EXPECT_EQ(RgbToHls(0x00FF00) >> 16, 120u);
  EXPECT_EQ(RgbToHls(0x0000FF) >> 16, 240u);
  // Channels 10, 20, 30: lightness (10 + 30) / 2 = 20, saturation 255 * 20 / 40 = 127, and hue 240
  // + 60 * (10 - 20) / 20 = 210 degrees.
  EXPECT_EQ(RgbToHls(0x0A141E), 210u << 16 | 20u << 8 | 127u);
  // Round trips stay within a few steps (hue and saturation are quantised) of the colour.
  for (uint32_t rgb : {0x123456u, 0xC08040u, 0x20F0A0u, 0xFFFFFFu, 0u}) {
    const uint32_t back = HlsToRgb(RgbToHls(rgb));
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(int((back >> shift) & 255), int((rgb >> shift) & 255), 6) << std::hex << rgb;
    }
  }
  // Arguments run red, green, blue, alpha, but alpha goes into the top byte.
  EXPECT_EQ(MakePixel(1, 2, 3, 4), 0x04010203u);
  EXPECT_EQ(Luma(255, 255, 255), 255u);
}

}  // namespace
