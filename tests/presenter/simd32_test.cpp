// The SIMD 32-bit routines against a scalar model of their own arithmetic
// (pairs, A(0) = 0 and Inv(0) = 256, the colour mask always ANDed), over
// random inputs and at the stated values where they differ from the plain form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "presenter/blit_tables.h"
#include "presenter/mmx_blitters.h"

namespace scr {
namespace {

// Stretches a weight of 0 to 255 onto 0 to 256, so that 255 becomes a full 256 and the later shift
// by 8 loses nothing. The value 1 is passed over: A(1) is 2.
int32_t A(int32_t i) { return i == 0 ? 0 : i + 1; }
int32_t Inv(int32_t i) { return 256 - A(i); }
int32_t M256(int32_t a, int32_t x) { return a * x >> 8; }

// Up to 256 this scales s, and above that it mixes s with 255. For s = 100 and L = 384 the result
// is (12800 + 32640) >> 8 = 177, and L = 512 gives 255 for any s.
int32_t Bright(int32_t s, int32_t L) { return L <= 256 ? s * L >> 8 : (s * (512 - L) + 255 * (L - 256)) >> 8; }

// One colour channel by the SIMD form's formulas.
int32_t ModelChannel(PixelOp op, bool transparent, int32_t s, int32_t d, int32_t L, int32_t ts, int32_t td,
                     int32_t k) {
  // ts counts transparency, so 0 is opaque and o is the matching opacity. The transparent forms
  // use o to reduce the level or weight, or let ts bring the destination through.
  const int32_t o = 255 - ts;
  auto by_weight = [&](int32_t w) { return (s * A(w) + d * Inv(w)) >> 8; };
  switch (op) {
    case PixelOp::Copy:
      return transparent ? (s * Inv(ts) + d * A(ts)) >> 8 : s;
    case PixelOp::Brightness:
      return transparent ? (Bright(s, L) * Inv(ts) + d * A(ts)) >> 8 : Bright(s, L);
    case PixelOp::Blend:
      // Past 256 a blend has no destination share left and goes on as a brightening of the source.
      // The destination can then show only through the source's transparency.
      if (L > 256) return ModelChannel(PixelOp::Brightness, transparent, s, d, L, ts, td, k);
      // With L = 128 and ts = 51, o is 204 and the weight is 128 * 204 >> 8 = 102. Source 255 over
      // 0 gives 255 * 103 >> 8 = 102, and source 0 over 255 gives 255 * 153 >> 8 = 152.
      return transparent ? by_weight(M256(L, o)) : (s * L + d * (256 - L)) >> 8;
    case PixelOp::Add:
      return std::min(255, d + (s * (transparent ? A(M256(L, o)) : L) >> 8));
    case PixelOp::Subtract:
      // The clamp comes before the shift, and the fraction is dropped once. For d = 200, s = 255
      // and L = 128 this is (51200 - 32640) >> 8 = 72, where shifting the product first would give
      // 73.
      return std::max(0, 256 * d - s * (transparent ? A(M256(L, o)) : L)) >> 8;
    case PixelOp::Xor:
      return d ^ (s * (transparent ? A(M256(L, o)) : L) >> 8);
    case PixelOp::DestBlend:
      // The destination's own transparency lowers the weight as well. With L = 256, ts = 100 and
      // td = 50 the weight is 155 * 205 >> 8 = 124, so source 128 over 64 gives (128 * 125 + 64 *
      // 131) >> 8 = 95.
      return by_weight(transparent ? M256(L, o) * Inv(td) >> 8 : M256(L, 255 - td));
    default: {
      // The level shifts the mask value, and 256 leaves it unchanged. With k = 100 and L = 300, w
      // is 144. A source T of 100 then cuts it to 144 * 156 >> 8 = 87.
      const int32_t w = std::clamp(k + L - 256, 0, 255);
      return by_weight(transparent ? w * A(o) >> 8 : w);
    }
  }
}

uint32_t ModelPixel(uint32_t cell, bool transparent, int32_t L, uint32_t colour_mask, uint32_t src, uint32_t dst,
                    uint32_t k) {
  const PixelOp op = PixelOp(cell & kOpMask);
  const AlphaMode row = AlphaMode(cell >> 4 & 3);
  // The mask covers the top byte too, so it has to be applied before ts is read. Under 0x7FFFFFFF
  // a source T of 255 counts as 127.
  src &= colour_mask;
  const int32_t ts = int32_t(src >> 24), td = int32_t(dst >> 24);
  uint32_t out = 0;
  for (int ch = 0; ch < 3; ++ch)
    out |= uint32_t(ModelChannel(op, transparent, int32_t(src >> 8 * ch & 255), int32_t(dst >> 8 * ch & 255), L, ts,
                                 td, int32_t(k)))
           << 8 * ch;
  int32_t t = td;
  // DestBlend keeps the destination's T in every row, and so does the Keep row for the other
  // operations. In the Union row, T values of 200 and 100 combine to 45, and any sum up to 255
  // becomes 0.
  if (op != PixelOp::DestBlend) {
    if (row == AlphaMode::Source) t = ts;
    if (row == AlphaMode::Union) t = std::max(td + ts - 255, 0);
    if (row == AlphaMode::Erase) t = 255 - std::max(ts - td, 0);
  }
  return out | uint32_t(t) << 24;
}

class Simd32Test : public testing::Test {
 protected:
  void SetUp() override {
    ForceNoSimdForTesting(false);
    InitBlitters();
  }

  // Runs one cell over one row of pixels and returns the destination.
  static std::vector<uint32_t> Run(uint32_t flags, int32_t level, uint32_t colour_mask, std::vector<uint32_t> dst,
                                   const std::vector<uint32_t>& src, const std::vector<uint32_t>& mask,
                                   int32_t width) {
    // dst came in by value, so the routine writes to this function's copy and the caller's pixels
    // stay available for comparison. The pitches can be 0 because only one row is drawn.
    BlitParams p;
    p.flags = flags;
    p.level = uint32_t(level);
    p.mask_word = colour_mask;
    MmxBlitter32()[flags](reinterpret_cast<uint8_t*>(dst.data()), reinterpret_cast<const uint8_t*>(src.data()),
                          reinterpret_cast<const uint8_t*>(mask.data()), width, &p, 0, 0, 0, 1);
    return dst;
  }
};

// Rows of pixels at their own pitch, with guard rows above and below and a
// guard column left of the rectangle, which starts at (1, 1).
struct Image {
  int32_t pitch;  // pixels
  std::vector<uint32_t> px;
  // Coordinates are relative to the rectangle, so At(-1, -1) is the first pixel of the buffer. px
  // therefore has to hold two rows more than the rectangle's height.
  uint32_t& At(int32_t x, int32_t y) { return px[size_t((y + 1) * pitch + x + 1)]; }
  uint8_t* First() { return reinterpret_cast<uint8_t*>(&At(0, 0)); }
  ptrdiff_t Bytes() const { return 4 * pitch; }
};

TEST_F(Simd32Test, EveryCellFollowsTheModel) {
  std::mt19937 rng(32);
  const uint32_t cells[] = {0, 1, 2, 3, 4, 5, 10, 11};
  const int32_t levels[] = {0, 1, 100, 128, 255, 256, 257, 300, 511, 512};
  constexpr int32_t kWidth = 9, kHeight = 3;  // the odd last column is the caller's
  auto random_image = [&](int32_t pitch, bool is_src) {
    Image im{pitch, std::vector<uint32_t>(size_t(pitch) * (kHeight + 2))};
    for (size_t i = 0; i < im.px.size(); ++i) {
      im.px[i] = rng();
      // The transparency extremes are forced in because a random top byte would hit 0 or 255 only
      // once in 256 pixels each, and those are the ends of the A and Inv weights.
      if (is_src && i % 3 == 0) im.px[i] &= 0x00FFFFFF;  // T 0
      if (!is_src && i % 4 == 1) im.px[i] |= 0xFF000000;  // T 255
    }
    return im;
  };
  for (uint32_t row = 0; row < 4; ++row)
    for (uint32_t column : cells)
      for (bool transparent : {false, true})
        for (int32_t level : levels)
          for (uint32_t colour_mask : {0xFFFFFFFFu, 0xFFF0C0FFu, 0x7FFFFFFFu}) {
            const uint32_t cell = row << 4 | column;
            // Three different pitches make a routine that steps one image by another's pitch read
            // or write the wrong pixels.
            Image src = random_image(11, true), dst = random_image(12, false), mask = random_image(13, false);
            Image want = dst;
            // Only the model gets the clamped level. The routine is handed the raw one in p.level,
            // so it has to arrive at the same limit itself.
            const int32_t L = std::clamp(level, 0, MaxLevel(32, PixelOp(column)));
            // Eight of the nine columns are modelled. The ninth and the guards keep their start
            // values in want, so writing to them fails the test.
            for (int32_t y = 0; y < kHeight; ++y)
              for (int32_t x = 0; x < kWidth - 1; ++x)
                want.At(x, y) = ModelPixel(cell, transparent, L, colour_mask, src.At(x, y), dst.At(x, y),
                                           mask.At(x, y) & 255);
            BlitParams p;
            // The model takes no account of bit 0x40000, so setting it in every call checks that
            // it does not change these routines' output.
            p.flags = cell | (transparent ? BLIT_SRCTRANSPARENT : 0u) | 0x40000;
            p.level = uint32_t(level);
            p.mask_word = colour_mask;
            MmxBlitter32()[p.flags](dst.First(), src.First(), mask.First(), kWidth, &p, dst.Bytes(), src.Bytes(),
                                    mask.Bytes(), kHeight);
            ASSERT_EQ(dst.px, want.px) << "cell " << cell << " transparent " << transparent << " level " << level;
          }
}

// Blue is the lowest byte and T the highest. Each argument has to fit in eight bits, or it would
// run into its neighbour.
uint32_t Bgrt(uint32_t b, uint32_t g, uint32_t r, uint32_t t = 0) { return b | g << 8 | r << 16 | t << 24; }
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b, uint32_t t = 0) { return Bgrt(b, g, r, t); }

TEST_F(Simd32Test, StatedValues) {
  struct Case {
    const char* what;
    PixelOp op;
    AlphaMode row;
    bool transparent;
    int32_t level;
    uint32_t src, dst, mask, want;
  };
  const uint32_t all = 0xFFFFFFFF;
  // The expected colours are literals, not calls to ModelChannel, so they also catch a mistake
  // shared by the model and the routine. For "copy T 1" the weights are 254 and 2: (200 * 254 + 10
  // * 2) >> 8 = 198.
  const Case cases[] = {
      {"copy T 0", PixelOp::Copy, AlphaMode::Keep, true, 0, Rgb(200, 150, 100, 0), Rgb(10, 20, 30), 0,
       Rgb(200, 150, 100)},
      {"copy T 255", PixelOp::Copy, AlphaMode::Keep, true, 0, Rgb(200, 150, 100, 255), Rgb(10, 20, 30), 0,
       Rgb(10, 20, 30)},
      {"copy T 1", PixelOp::Copy, AlphaMode::Keep, true, 0, Rgb(200, 200, 200, 1), Rgb(10, 10, 10), 0,
       Rgb(198, 198, 198)},
      {"copy T 128", PixelOp::Copy, AlphaMode::Keep, true, 0, Rgb(200, 150, 100, 128), Rgb(10, 20, 30), 0,
       Rgb(104, 84, 64)},
      {"brightness 257", PixelOp::Brightness, AlphaMode::Keep, false, 257, Rgb(255, 255, 255), 0, 0,
       Rgb(255, 255, 255)},
      {"brightness 512", PixelOp::Brightness, AlphaMode::Keep, false, 512, Rgb(0, 9, 200), 0, 0,
       Rgb(255, 255, 255)},
      {"blend transparent", PixelOp::Blend, AlphaMode::Keep, true, 128, Rgb(255, 128, 0, 51), Rgb(0, 64, 255), 0,
       Rgb(102, 89, 152)},
      {"subtract", PixelOp::Subtract, AlphaMode::Keep, false, 128, Rgb(255, 255, 255), Rgb(200, 200, 200), 0,
       Rgb(72, 72, 72)},
      {"add", PixelOp::Add, AlphaMode::Keep, false, 256, Rgb(1, 2, 3), Rgb(100, 100, 100), 0, Rgb(101, 102, 103)},
      {"add transparent", PixelOp::Add, AlphaMode::Keep, true, 256, Rgb(1, 2, 3), Rgb(100, 100, 100), 0,
       Rgb(101, 102, 103)},
      {"dest blend", PixelOp::DestBlend, AlphaMode::Source, true, 256, Rgb(255, 128, 10, 100), Rgb(0, 64, 200, 50),
       0, Rgb(124, 95, 107, 50)},
      {"mask fade", PixelOp::MaskFade, AlphaMode::Keep, true, 300, Rgb(255, 128, 10, 100), Rgb(0, 64, 200), 100,
       Rgb(87, 86, 134)},
  };
  for (const Case& c : cases) {
    const uint32_t flags = BlitIndex(c.op, c.row) | (c.transparent ? BLIT_SRCTRANSPARENT : 0u);
    // The routines write pixels in pairs, so a single pixel would come back unchanged. Both halves
    // of the pair are checked.
    const std::vector<uint32_t> out =
        Run(flags, c.level, all, {c.dst, c.dst}, {c.src, c.src}, {c.mask, c.mask}, 2);
    EXPECT_EQ(out[0], c.want) << c.what << std::hex << " got " << out[0];
    EXPECT_EQ(out[1], c.want) << c.what;
  }
}

TEST_F(Simd32Test, MaskFadeReadsEachPixelsOwnMaskValue) {
  for (AlphaMode row : {AlphaMode::Union, AlphaMode::Erase})
    for (bool transparent : {false, true}) {
      const uint32_t cell = BlitIndex(PixelOp::MaskFade, row);
      // All source pixels are alike, and so are all destination pixels, so any difference between
      // the six results comes from the mask alone.
      const std::vector<uint32_t> src(6, Rgb(255, 255, 255, 40)), dst(6, Rgb(0, 0, 0, 90));
      const std::vector<uint32_t> mask = {0, 50, 100, 150, 200, 255};
      const std::vector<uint32_t> out =
          Run(cell | (transparent ? BLIT_SRCTRANSPARENT : 0u), 256, 0xFFFFFFFF, dst, src, mask, 6);
      for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], ModelPixel(cell, transparent, 256, 0xFFFFFFFF, src[i], dst[i], mask[i])) << i;
      // A check that does not depend on the model: white over black has to get brighter as the
      // mask rises. Without transparency the blue values are 50 for mask 50 and 200 for mask 200.
      EXPECT_LT(out[1] & 255, out[4] & 255);
    }
}

TEST_F(Simd32Test, PairsOnly) {
  const std::vector<uint32_t> src(6, Rgb(1, 2, 3)), dst(6, Rgb(9, 9, 9, 9));
  const uint32_t copy = BlitIndex(PixelOp::Copy, AlphaMode::Source);
  // One pixel makes no pair, so nothing at all is written. The source doubles as the mask
  // argument, which Copy does not use in the model.
  EXPECT_EQ(Run(copy, 0, 0xFFFFFFFF, dst, src, src, 1), dst);
  const std::vector<uint32_t> five = Run(copy, 0, 0xFFFFFFFF, dst, src, src, 5);
  EXPECT_EQ(five, (std::vector<uint32_t>{src[0], src[0], src[0], src[0], dst[0], dst[0]}));

  // Fill32Mmx writes the pairs of each row and leaves an odd last pixel alone.
  for (int32_t width : {1, 3, 4, 5}) {
    constexpr int32_t kPitch = 8;  // pixels; the rectangle starts at (1, 1)
    // Four rows of eight pixels: a guard row, the two rows to fill and another guard row, all
    // preset to 7.
    std::vector<uint32_t> fill(kPitch * 4, 7);
    Fill32Mmx(reinterpret_cast<uint8_t*>(&fill[kPitch + 1]), width, 4 * kPitch, 0xAABBCCDD, 2);
    for (size_t i = 0; i < fill.size(); ++i) {
      const int32_t x = int32_t(i % kPitch) - 1, y = int32_t(i / kPitch) - 1;
      // Integer division rounds the width down to whole pairs: 5 becomes 4, and 1 becomes 0, so
      // that no pixel is filled.
      const bool written = y >= 0 && y < 2 && x >= 0 && x < width / 2 * 2;
      EXPECT_EQ(fill[i], written ? 0xAABBCCDD : 7u) << "width " << width << " pixel " << i;
    }
  }
}

}  // namespace
}  // namespace scr
