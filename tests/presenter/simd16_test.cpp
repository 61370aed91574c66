// The 16-bit routines, plain and SIMD, against a model of the stated
// arithmetic: every cell, skip test, invert word and level over random pixels
// seeded with key colours and set flags, at widths below, at and past the
// SIMD block size, each image at its own pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "presenter/blit_tables.h"
#include "presenter/blitter16.h"
#include "presenter/mmx_blitters.h"

namespace scr {
namespace {

// Bit 15 of the key is clear because ModelPixel compares it with s & 0x7FFF. A key with that bit
// set could never match there. A flagged key pixel, 0x9234, therefore still counts as a key hit.
constexpr uint16_t kKey = 0x1234;
constexpr uint16_t kFlag = 0x8000;
constexpr int32_t kRows = 3;
constexpr int32_t kPitch = 64;  // bytes: 32 pixels per row, wider than any width below

// Builds pitch * rows bytes of 16-bit pixels. The byte total has to be even, since the loop writes
// two bytes per step. With keys on, about one pixel in four becomes the key colour, and half of
// those also carry the flag. Plain random values would give the key colour only about once in
// 32768 pixels, so the skip rules would hardly run.
std::vector<uint8_t> RandomPixels(std::mt19937& rng, bool with_keys, int32_t pitch = kPitch, int32_t rows = kRows) {
  std::vector<uint8_t> bytes(size_t(pitch) * rows);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint16_t v = uint16_t(rng());
    if (with_keys && rng() % 4 == 0) v = uint16_t(kKey | (rng() % 2 ? kFlag : 0));
    std::memcpy(&bytes[i], &v, 2);
  }
  return bytes;
}

// The offset is in bytes, not pixels. memcpy reads the pixel without assuming that the byte buffer
// is aligned for uint16_t.
uint16_t Load(const std::vector<uint8_t>& v, size_t at) {
  uint16_t x;
  std::memcpy(&x, &v[at], 2);
  return x;
}

// Each channel of s and d through f(s, d).
template <class F>
uint16_t PerChannel(uint16_t s, uint16_t d, F f) {
  // f has to return 0 to 31, because a larger result would spill into the next channel. Bit 15 of
  // the result stays clear, so the caller adds the flag itself.
  uint16_t out = 0;
  for (int shift : {0, 5, 10}) out |= uint16_t(f(s >> shift & 31, d >> shift & 31) << shift);
  return out;
}

// The weights k and 32 - k are summed before the one division, so k = 32 returns s exactly and k =
// 0 returns d. With s = 31, d = 0 and k = 16 the result is 496 / 32 = 15.
int32_t BlendChannel(int32_t s, int32_t d, int32_t k) { return (s * k + d * (32 - k)) / 32; }
// Up to level 32 this adds the scaled source and stops at 31. Above 32 it ignores d and moves s
// towards white: s = 10 at level 48 gives (31 * 16 + 10 * 16) / 32 = 20. Only Brightness can pass
// a level that high, and it uses an empty destination.
int32_t AddChannel(int32_t s, int32_t d, int32_t L) {
  return L <= 32 ? std::min(31, d + s * L / 32) : BlendChannel(31, s, L - 32);
}
// The difference is taken in 32nds and rounded once. With d = 10, s = 5 and L = 16 it is (320 -
// 80) / 32 = 7, whereas rounding the product first would give 10 - 2 = 8.
int32_t SubChannel(int32_t s, int32_t d, int32_t L) { return std::max(0, 32 * d - s * L) / 32; }

// The stored pixel of one position; the destination where it is skipped.
uint16_t ModelPixel(const BlitParams& p, uint16_t s, uint16_t d, uint16_t mask) {
  using enum PixelOp;
  const PixelOp op = PixelOp(p.flags & kOpMask);
  const AlphaMode row = AlphaMode(p.flags >> 4 & 3);
  const uint32_t f = p.flags & 0xFF0000;
  const bool flag = (s & kFlag) != 0, key_hit = (s & 0x7FFF) == kKey;
  // The whole byte of bits 16 to 23 has to match. Class 0x58000 reduces to 0x50000 and skips both
  // flagged and key pixels, while 0xD0000 matches no case and skips nothing.
  bool skip = f == 0x50000 ? flag || key_hit : f == 0x40000 ? key_hit : f == 0x10000 && flag;
  // These two operations use the source flag to choose their arithmetic, so a flagged pixel is not
  // skipped. Only class 0x40000 still tests the key.
  if (op == EffectAdd || op == EffectSubtract) skip = f == 0x40000 && key_hit;
  // This compares all 16 bits whatever the flag class, so 0x1234 is skipped but the flagged key
  // 0x9234 is blended.
  if (op == EffectBlend) skip = s == kKey;
  if (skip) return d;
  // Only the low 16 bits of the level count, read as signed, so 0xFFFF means -1 and clamps to 0. A
  // level of 48 stays 48 for Brightness and MaskFade but becomes 32 for the rest.
  const int32_t L = std::clamp(int32_t(int16_t(p.level)), 0, op == Brightness || op == MaskFade ? 64 : 32);
  const int32_t m = (mask ^ p.invert) & 31;
  auto blend = [&](int32_t k) { return PerChannel(s, d, [&](int32_t a, int32_t b) { return BlendChannel(a, b, k); }); };
  auto add = [&](uint16_t under) { return PerChannel(s, under, [&](int32_t a, int32_t b) { return AddChannel(a, b, L); }); };
  auto sub = [&] { return PerChannel(s, d, [&](int32_t a, int32_t b) { return SubChannel(a, b, L); }); };
  const uint16_t source = s & 0x7FFF;
  uint16_t colour = 0;
  switch (op) {
    case Copy: colour = source; break;
    case Brightness: colour = add(0); break;
    case Blend: colour = blend(L); break;
    case Add: colour = add(d); break;
    case Subtract: colour = sub(); break;
    // The level slides the whole mask: 0 leaves the destination everywhere and 64 gives the source
    // everywhere. For m = 15, level 32 gives weight 16 and level 48 gives the full 32.
    case MaskFade: colour = blend(std::clamp((m ? m + 1 : 0) + L - 32, 0, 32)); break;
    case MaskCut: colour = blend(m < L ? 32 : 0); break;
    case EffectAdd: colour = flag ? add(d) : add(0); break;
    case EffectSubtract: colour = flag ? sub() : add(0); break;
    case EffectBlend: colour = flag ? blend(L) : source; break;
    case Xor: colour = (s ^ d) & 0x7FFF; break;
    case DestBlend: colour = d & kFlag ? source : blend(L); break;
    case KeyBlend: colour = (d & 0x7FFF) == kKey ? blend(L) : source; break;
    default: colour = s & p.mask_word & 0x7FFF; break;  // AndMask
  }
  // This case has to come before the general rows. The flag is set first and then ANDed, so it
  // survives only if mask_word has bit 15, while the Erase return further down sets it
  // unconditionally.
  if (op == AndMask && row == AlphaMode::Erase) return uint16_t((s | kFlag) & p.mask_word);
  if (row == AlphaMode::Source) return uint16_t(colour | (op == AndMask ? s & p.mask_word & kFlag : s & kFlag));
  if (row == AlphaMode::Union) return colour;
  if (row == AlphaMode::Erase) return uint16_t(colour | kFlag);
  return uint16_t(colour | (~d & kFlag));  // Keep
}

class Simd16Test : public testing::Test {
 protected:
  void SetUp() override {
    ForceNoSimdForTesting(false);
    InitBlitters();
  }
};

// Covers 56 cells with 1344 combinations of flags, invert, level and width each, and runs both
// tables on every one. The generator has a fixed seed but runs on through all the loops, so a
// failing case comes back only if the loops before it stay unchanged.
TEST_F(Simd16Test, EveryCellFollowsTheModel) {
  std::mt19937 rng(16);
  // 0xD0000: a further bit of 16-23 beside the key and transparency bits.
  const uint32_t flag_classes[] = {0, 0x10000, 0x40000, 0x50000, 0x58000, 0xD0000};
  const int32_t levels[] = {0, 1, 16, 31, 32, 33, 48, 64};
  // 31 is the widest that fits: a 66-byte destination row holds 33 pixels, and one on each side is
  // a guard.
  const int32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 24, 31};
  // Bytes per row; the rectangle starts one row and one pixel in, so every
  // image has guard pixels on each side.
  constexpr int32_t kDstPitch = 66, kSrcPitch = 70, kMaskPitch = 74, kImageRows = kRows + 2;
  for (uint32_t cell = 0; cell < 64; ++cell) {
    if ((cell & kOpMask) > 13) {
      EXPECT_EQ(MmxBlitter16()[cell], nullptr);
      continue;
    }
    for (uint32_t f : flag_classes)
      for (uint32_t invert : {0u, 0xFFFFFFFFu})
        for (int32_t level : levels)
          for (int32_t width : widths) {
            const std::vector<uint8_t> src = RandomPixels(rng, true, kSrcPitch, kImageRows);
            const std::vector<uint8_t> mask = RandomPixels(rng, false, kMaskPitch, kImageRows);
            // The destination needs key colours and flags too, because KeyBlend and DestBlend
            // decide by the destination pixel.
            const std::vector<uint8_t> start = RandomPixels(rng, true, kDstPitch, kImageRows);
            BlitParams p;
            p.flags = cell | f;
            p.level = uint32_t(level);
            p.key = kKey;
            p.dest_key = kKey;
            p.mask_word = 0xF0F0 | 0x8000;
            p.invert = p.invert2 = invert;
            // Starting from the original destination means that skipped pixels, guard pixels and
            // row ends are all expected to stay as they were.
            std::vector<uint8_t> want = start;
            for (int32_t y = 1; y <= kRows; ++y)
              for (int32_t x = 1; x <= width; ++x) {
                const uint16_t v = ModelPixel(p, Load(src, size_t(y * kSrcPitch + 2 * x)),
                                              Load(start, size_t(y * kDstPitch + 2 * x)),
                                              Load(mask, size_t(y * kMaskPitch + 2 * x)));
                std::memcpy(&want[size_t(y * kDstPitch + 2 * x)], &v, 2);
              }
            for (const PixelOpTable* table : {&Blitter16(), &MmxBlitter16()}) {
              std::vector<uint8_t> dst = start;
              (*table)[cell](dst.data() + kDstPitch + 2, src.data() + kSrcPitch + 2, mask.data() + kMaskPitch + 2,
                             width, &p, kDstPitch, kSrcPitch, kMaskPitch, kRows);
              ASSERT_EQ(dst, want) << (table == &Blitter16() ? "plain" : "SIMD") << " cell " << cell << " flags "
                                   << std::hex << f << " invert " << invert << std::dec << " level " << level
                                   << " width " << width;
            }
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
  // Byte offset of the last row, 128 here. With a pitch of -64 the three rows are taken at 128, 64
  // and 0, so a routine that stepped forward would leave the buffer.
  const size_t last = size_t(kPitch) * (kRows - 1);
  Blitter16()[p.flags](plain.data() + last, src.data() + last, nullptr, 19, &p, -kPitch, -kPitch, 0, kRows);
  MmxBlitter16()[p.flags](simd.data() + last, src.data() + last, nullptr, 19, &p, -kPitch, -kPitch, 0, kRows);
  EXPECT_EQ(plain, simd);
}

TEST_F(Simd16Test, FillsAndFlagSettersMatchThePlainHelpers) {
  std::mt19937 rng(3);
  for (int32_t width = 1; width <= 19; ++width) {
    const std::vector<uint8_t> start = RandomPixels(rng, false);
    // Each call gets its own copy of the start pixels. Writing begins one pixel in, so a stray
    // write to pixel 0 or past the width shows up in the comparison.
    auto run = [&](void (*fn)(uint8_t*, int32_t, ptrdiff_t, int32_t)) {
      std::vector<uint8_t> out = start;
      fn(out.data() + 2, width, kPitch, kRows);
      return out;
    };
    EXPECT_EQ(run(SetFlag16), run(SetFlag16Mmx)) << width;
    EXPECT_EQ(run(ClearFlag16), run(ClearFlag16Mmx)) << width;
    std::vector<uint8_t> plain = start, simd = start;
    // The colour has a bit above the 16 of a pixel, so both fills also have to treat the excess
    // the same way.
    Fill16(plain.data() + 2, width, kPitch, 0x18421, kRows);
    Fill16Mmx(simd.data() + 2, width, kPitch, 0x18421, kRows);
    EXPECT_EQ(plain, simd) << width;
  }
}

TEST_F(Simd16Test, SaturatingEdges) {
  // Add of 31 onto 31 at level 32 stays white; Subtract from black stays black.
  std::vector<uint16_t> dst(8, 0x7FFF), src(8, 0x7FFF);
  BlitParams p;
  // The Union row stores no flag, so the results can be compared as exact words. Add reaches 31 +
  // 31 = 62 and is held at 31, and Subtract reaches 0 - 992 and is held at 0.
  p.flags = BlitIndex(PixelOp::Add, AlphaMode::Union);
  p.level = 32;
  MmxBlitter16()[p.flags](reinterpret_cast<uint8_t*>(dst.data()), reinterpret_cast<const uint8_t*>(src.data()),
                          nullptr, 8, &p, 16, 16, 0, 1);
  EXPECT_EQ(dst, std::vector<uint16_t>(8, 0x7FFF));
  std::fill(dst.begin(), dst.end(), 0);
  p.flags = BlitIndex(PixelOp::Subtract, AlphaMode::Union);
  MmxBlitter16()[p.flags](reinterpret_cast<uint8_t*>(dst.data()), reinterpret_cast<const uint8_t*>(src.data()),
                          nullptr, 8, &p, 16, 16, 0, 1);
  EXPECT_EQ(dst, std::vector<uint16_t>(8, 0));
}

}  // namespace
}  // namespace scr
