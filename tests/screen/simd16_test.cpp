// The SIMD 16-bit routines against the plain ones, bit for bit: every cell,
// skip test, invert word and level over random pixels seeded with key colours
// and set flags, at widths below, at and past the block size.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "screen/blit_tables.h"
#include "screen/blitter16.h"
#include "screen/mmx_blitters.h"

namespace scr {
namespace {

// Runs each MMX 16-bit routine and its plain counterpart on identical copies of random pixels and
// requires identical buffers afterwards. The plain routines are thus the reference, and no
// expected pixels are written out except in the saturation test. The buffers are compared whole,
// so a stray write beside the width or in the gap between rows fails as well. Fixed seeds make a
// failing case come back on the next run.
constexpr uint16_t kKey = 0x1234;
constexpr int32_t kRows = 3;
constexpr int32_t kPitch = 64;  // bytes: 32 pixels per row, wider than any width below

std::vector<uint8_t> RandomPixels(std::mt19937& rng, bool with_keys) {
  std::vector<uint8_t> bytes(size_t(kPitch) * kRows);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint16_t v = uint16_t(rng());
    // A random 16-bit value would hardly ever equal the key, so about one pixel in four is set to
    // it, half of those with the flag bit, to exercise the key tests.
    if (with_keys && rng() % 4 == 0) v = uint16_t(kKey | (rng() % 2 ? 0x8000 : 0));
    std::memcpy(&bytes[i], &v, 2);
  }
  return bytes;
}

class Simd16Test : public testing::Test {
 protected:
  void SetUp() override {
    ForceNoSimdForTesting(false);
    InitBlitters();
  }
};

TEST_F(Simd16Test, EveryCellStoresThePlainPixels) {
  std::mt19937 rng(16);
  // 0xD0000: a further bit of 16-23 beside the key and transparency bits.
  const uint32_t flag_classes[] = {0, 0x10000, 0x40000, 0x50000, 0x58000, 0xD0000};
  const int32_t levels[] = {0, 1, 16, 31, 32, 33, 48, 64};
  // 31 is the largest width that fits: with the one-pixel offset it fills the 32-pixel row
  // exactly.
  const int32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 24, 31};
  for (uint32_t cell = 0; cell < 64; ++cell) {
    // Operations above 13 have no SIMD routine, and their table entries must be null in all four
    // alpha rows.
    if ((cell & kOpMask) > 13) {
      EXPECT_EQ(MmxBlitter16()[cell], nullptr);
      continue;
    }
    for (uint32_t f : flag_classes)
      for (uint32_t invert : {0u, 0xFFFFFFFFu})
        for (int32_t level : levels)
          for (int32_t width : widths) {
            const std::vector<uint8_t> src = RandomPixels(rng, true), mask = RandomPixels(rng, false);
            std::vector<uint8_t> plain = RandomPixels(rng, true);
            // Both routines must start from the same destination, because many operations read it
            // and untouched pixels are compared too.
            std::vector<uint8_t> simd = plain;
            BlitParams p;
            p.flags = cell | f;
            p.level = uint32_t(level);
            p.key = kKey;
            p.dest_key = kKey;
            p.mask_word = 0xF0F0 | 0x8000;
            p.invert = p.invert2 = invert;
            // Offset by one pixel so blocks start unaligned.
            Blitter16()[cell](plain.data() + 2, src.data() + 2, mask.data() + 2, width, &p, kPitch, kPitch, kPitch,
                              kRows);
            MmxBlitter16()[cell](simd.data() + 2, src.data() + 2, mask.data() + 2, width, &p, kPitch, kPitch,
                                 kPitch, kRows);
            // ASSERT stops at the first mismatch. Each cell runs 6 x 2 x 8 x 14 = 1344 cases, and
            // one broken cell could otherwise flood the log.
            ASSERT_EQ(plain, simd) << "cell " << cell << " flags " << std::hex << f << " invert " << invert
                                   << std::dec << " level " << level << " width " << width;
          }
  }
}

TEST_F(Simd16Test, NegativePitchesWalkRowsUpward) {
  std::mt19937 rng(7);
  const std::vector<uint8_t> src = RandomPixels(rng, true);
  std::vector<uint8_t> plain = RandomPixels(rng, true);
  std::vector<uint8_t> simd = plain;
  BlitParams p;
  p.flags = BlitIndex(PixelOp::Blend, AlphaMode::Keep) | BLIT_SRCTRANSPARENT;
  p.level = 20;
  // Byte 128 is the start of the third and last row. With a pitch of -64 the routines go back to
  // row 0, so a block loop that assumes growing addresses would fail here.
  const size_t last = size_t(kPitch) * (kRows - 1);
  Blitter16()[p.flags](plain.data() + last, src.data() + last, nullptr, 19, &p, -kPitch, -kPitch, 0, kRows);
  MmxBlitter16()[p.flags](simd.data() + last, src.data() + last, nullptr, 19, &p, -kPitch, -kPitch, 0, kRows);
  EXPECT_EQ(plain, simd);
}

TEST_F(Simd16Test, FillsAndFlagSettersMatchThePlainHelpers) {
  std::mt19937 rng(3);
  for (int32_t width = 1; width <= 19; ++width) {
    const std::vector<uint8_t> start = RandomPixels(rng, false);
    auto run = [&](void (*fn)(uint8_t*, int32_t, ptrdiff_t, int32_t)) {
      std::vector<uint8_t> out = start;
      // Starting one pixel in leaves the first pixel as a guard and puts the blocks off their
      // alignment.
      fn(out.data() + 2, width, kPitch, kRows);
      return out;
    };
    EXPECT_EQ(run(SetFlag16), run(SetFlag16Mmx)) << width;
    EXPECT_EQ(run(ClearFlag16), run(ClearFlag16Mmx)) << width;
    std::vector<uint8_t> plain = start, simd = start;
    // The value has a bit above the 16 of a pixel, whose low part is 0x8421. Both fills must treat
    // the extra bit alike.
    Fill16(plain.data() + 2, width, kPitch, 0x18421, kRows);
    Fill16Mmx(simd.data() + 2, width, kPitch, 0x18421, kRows);
    EXPECT_EQ(plain, simd) << width;
  }
}

TEST_F(Simd16Test, SaturatingEdges) {
  // Add of 31 onto 31 at level 32 stays white; Subtract from black stays black.
  std::vector<uint16_t> dst(8, 0x7FFF), src(8, 0x7FFF);
  BlitParams p;
  p.flags = BlitIndex(PixelOp::Add, AlphaMode::Union);
  p.level = 32;
  MmxBlitter16()[p.flags](reinterpret_cast<uint8_t*>(dst.data()), reinterpret_cast<const uint8_t*>(src.data()),
                          nullptr, 8, &p, 16, 16, 0, 1);
  // Without saturation 31 + 31 = 62 would leave 30 in a 5-bit channel and carry into the next one.
  // The flag bit must stay clear too.
  EXPECT_EQ(dst, std::vector<uint16_t>(8, 0x7FFF));
  // The source stays white, so each channel now computes 0 - 31 and has to stop at 0.
  std::fill(dst.begin(), dst.end(), 0);
  p.flags = BlitIndex(PixelOp::Subtract, AlphaMode::Union);
  MmxBlitter16()[p.flags](reinterpret_cast<uint8_t*>(dst.data()), reinterpret_cast<const uint8_t*>(src.data()),
                          nullptr, 8, &p, 16, 16, 0, 1);
  EXPECT_EQ(dst, std::vector<uint16_t>(8, 0));
}

}  // namespace
}  // namespace scr
