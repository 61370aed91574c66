// Every row loop of every form (plain, SSE2, AVX2) against the stated per-pixel arithmetic over
// random pixels, widths 1..17 and row starts off the 16-byte grid, so that
// the SSE2 tails and unaligned rows are covered.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dib/blend_loop_cache.h"
#include "dib/blend_tables.h"
#include "dib/copy_stretch.h"
#include "dib/fill_ops.h"
#include "tests/dib/pixel_test_util.h"

namespace {

using pixel_test::FormCount;
using pixel_test::ScopedAvx2;

// Rounds toward minus infinity, as the vector loops must: from 3 to 0 at weight 128 this is 3 +
// (-384 >> 8) = 1.
int Step(int d, int t, int w) { return d + ((t - d) * w >> 8); }
// Maps a level of 0 to 255 onto a weight of 0 to 256. Level 255 becomes 256 and replaces the pixel
// fully, while 0 stays 0, since a weight of 1 could still darken a channel by one.
int LevelWeight(int a) { return a ? a + 1 : 0; }
// Rounds to the nearest level, so a factor of 255 changes nothing: 128 × 255 gives 128.
int MulDiv255(int a, int x) { return (a * x + 127) / 255; }

// Differs from MulDiv255 for some pairs, which is why Multiply and Screen need the form: 127 × 255
// gives 126 here and 127 there.
int MmxProduct(int a, int b) {
  const int x = a * b >> 8;
  return x >= 128 ? x + 1 : x;
}

// One channel of mode M at weight w, by form.
int ModeChannel(int mode, bool mmx, int s, int d, int w) {
  switch (mode) {
    case 0: return Step(d, s, w);
    // Add and Subtract scale the source first and clamp afterwards; the other modes step from d
    // toward the mode's full result. With s 200, d 100 and w 128, Add gives 200, whereas a step
    // toward the clamped 255 would give 177.
    case 1: return std::min(255, d + (s * w >> 8));
    case 2: return std::max(0, d - (s * w >> 8));
    case 3: return Step(d, mmx ? MmxProduct(s, d) : MulDiv255(s, d), w);
    case 4: return Step(d, 255 - (mmx ? MmxProduct(255 - s, 255 - d) : MulDiv255(255 - s, 255 - d)), w);
    case 5: return Step(d, std::max(s, d), w);
    default: return Step(d, std::min(s, d), w);
  }
}

uint32_t ModePixel(int mode, bool mmx, uint32_t s, uint32_t d, int w) {
  // The destination's alpha is carried over, and s contributes only its three colour channels.
  uint32_t out = d & 0xFF000000;
  for (int c = 0; c < 3; ++c) {
    out |= uint32_t(ModeChannel(mode, mmx, int(s >> 8 * c) & 255, int(d >> 8 * c) & 255, w)) << 8 * c;
  }
  return out;
}

uint32_t ComposePixel(uint32_t s, uint32_t d, int x) {
  const BlendTables& t = GetBlendTables();
  // Both tables are indexed by destination alpha first, then by the source level x. The weight
  // moves the colour, and the union table supplies the new alpha in place of the one ModePixel
  // kept.
  const int da = int(d >> 24);
  return (ModePixel(0, false, s, d, LevelWeight(t.DibSourceWeightTable[da][x])) & 0x00FFFFFF) |
         uint32_t(t.DibAlphaUnionTable[da][x]) << 24;
}

// Random pixels biased toward the alphas and channels at the edges.
uint32_t RandomPixel(std::mt19937& rng) {
  uint32_t p = uint32_t(rng());
  const uint32_t edges[] = {0x00000000, 0xFF000000, 0x01000000, 0xFFFFFFFF, 0x80808080};
  // One pixel in four takes just the alpha byte of an edge value, so alphas 0, 1, 128 and 255 turn
  // up often while the colour stays random.
  if (rng() % 4 == 0) p = (p & 0x00FFFFFF) | (edges[rng() % 5] & 0xFF000000);
  return p;
}

// Holds the inputs of one trial. The loops write into copies of dst, because Check needs the
// original pixels both for the formula and for the untouched surroundings.
struct Case {
  int width, height, dstOffset, srcOffset;
  std::vector<uint32_t> dst, src;
  std::vector<uint8_t> bytes;  // coverage or palette indexes
  // Fits the widest row at the largest offset: 17 + 3 = 20 pixels.
  static constexpr int kStride = 20;  // pixels per row

  Case(std::mt19937& rng, int w) : width(w), height(3), dstOffset(int(rng() % 4)), srcOffset(int(rng() % 4)) {
    dst.resize(kStride * height);
    src.resize(kStride * height);
    bytes.resize(kStride * height);
    for (auto& p : dst) p = RandomPixel(rng);
    for (auto& p : src) p = RandomPixel(rng);
    // Whole rows of one alpha reach the transparent and opaque shortcuts.
    if (const uint32_t kind = rng() % 4; kind < 2) {
      for (auto& p : src) p = (p & 0x00FFFFFF) | (kind ? 0xFF000000 : 0);
    }
    // About a third of the bytes are exactly 0 or 255, the ends where coverage vanishes or is
    // complete.
    for (auto& b : bytes) b = uint8_t(rng() % 3 == 0 ? (rng() % 2) * 255 : rng());
  }
  // The returned rows point into out and into this Case, so both must outlive the call that uses
  // them. A byte source advances one byte per pixel, which changes its row step from 80 to 20.
  PixelRows Rows(std::vector<uint32_t>& out, bool byteSource) {
    PixelRows r;
    r.dst = reinterpret_cast<uint8_t*>(out.data() + dstOffset);
    r.dstStep = kStride * 4;
    r.src = byteSource ? bytes.data() + srcOffset : reinterpret_cast<const uint8_t*>(src.data() + srcOffset);
    r.srcStep = byteSource ? kStride : kStride * 4;
    r.width = width;
    r.height = height;
    return r;
  }
  // Every pixel of the buffer: inside the rect expect(x, y, d), outside unchanged.
  template <class F>
  void Check(const std::vector<uint32_t>& out, F expect, const char* what) {
    // Walks the whole stride, so a loop that writes before or past its row is caught as well. A
    // failed ASSERT leaves only this function; the calling test carries on.
    for (int y = 0; y < height; ++y) {
      for (int i = 0; i < kStride; ++i) {
        const int x = i - dstOffset;
        const uint32_t d = dst[size_t(y * kStride + i)];
        const uint32_t want = x >= 0 && x < width ? expect(x, y, d) : d;
        ASSERT_EQ(out[size_t(y * kStride + i)], want)
            << what << " width " << width << " at " << x << "," << y << std::hex << " d " << d;
      }
    }
  }
  // S and K add the same offset as Rows, so that x = 0 means the first pixel the loop reads.
  uint32_t S(int x, int y) const { return src[size_t(y * kStride + srcOffset + x)]; }
  uint8_t K(int x, int y) const { return bytes[size_t(y * kStride + srcOffset + x)]; }
};

TEST(BlendLoops, EveryModeAndFormAgainstTheArithmetic) {
  std::mt19937 rng(5);
  uint32_t palette[256];
  for (auto& p : palette) p = uint32_t(rng());
  for (int round = 0; round < 40; ++round) {
    for (int width = 1; width <= 17; ++width) {
      Case c(rng, width);
      // Opacity starts at 1, which lets the expected weight be o + 1 without the special case for
      // 0.
      const uint32_t o = 1 + rng() % 255;
      const uint32_t colour = RandomPixel(rng) | (rng() % 2 ? 0 : 0xFF000000);
      const int ca = int(colour >> 24);
      for (int form = 0; form < FormCount(); ++form) {
        const bool mmx = form > 0;
        // Forms 1 and 2 both ask for the mmx loop and differ only in this switch, so it has to be
        // in force while loops are fetched and run.
        ScopedAvx2 avx2(form == 2);
        for (int mode = 0; mode < 7; ++mode) {
          std::vector<uint32_t> out = c.dst;
          BlendLoopCache::BlendOpacity(mode, mmx)(c.Rows(out, false), o);
          c.Check(out, [&](int x, int y, uint32_t d) { return ModePixel(mode, mmx, c.S(x, y), d, int(o) + 1); },
                  "opacity");
          out = c.dst;
          BlendLoopCache::BlendAlpha(mode, mmx)(c.Rows(out, false), o);
          c.Check(out, [&](int x, int y, uint32_t d) {
            // Opacity and source alpha are first merged into one rounded level, and only that
            // level becomes a weight. Turning each into a weight separately would round
            // differently.
            return ModePixel(mode, mmx, c.S(x, y), d, LevelWeight(MulDiv255(int(o), int(c.S(x, y) >> 24))));
          }, "alpha");
          out = c.dst;
          BlendLoopCache::ColorFill(mode, mmx)(c.Rows(out, false), colour);
          c.Check(out, [&](int, int, uint32_t d) { return ModePixel(mode, mmx, colour, d, LevelWeight(ca)); },
                  "colour fill");
          out = c.dst;
          BlendLoopCache::MaskFill(mode, mmx)(c.Rows(out, true), colour);
          c.Check(out, [&](int x, int y, uint32_t d) {
            return ModePixel(mode, mmx, colour, d, LevelWeight(MulDiv255(ca, c.K(x, y))));
          }, "mask fill");
        }
        std::vector<uint32_t> out = c.dst;
        PixelRows rows = c.Rows(out, true);
        // Rows leaves the palette unset, and the byte source holds indexes here rather than
        // coverage.
        rows.palette = palette;
        BlendLoopCache::BlendOpacity8(mmx)(rows, o);
        c.Check(out, [&](int x, int y, uint32_t d) { return ModePixel(0, mmx, palette[c.K(x, y)], d, int(o) + 1); },
                "palette");
        out = c.dst;
        BlendLoopCache::BlendAlphaCut(mmx)(c.Rows(out, false), o);
        c.Check(out, [&](int x, int y, uint32_t d) {
          const int a = MulDiv255(int(o), int(c.S(x, y) >> 24));
          // Merged levels 1 and 2 are dropped altogether; level 3 is the first to draw, with
          // weight 4.
          return ModePixel(0, mmx, c.S(x, y), d, a < 3 ? 0 : a + 1);
        }, "alpha cut");
        out = c.dst;
        BlendLoopCache::ComposeOpacity(mmx)(c.Rows(out, false), o);
        c.Check(out, [&](int x, int y, uint32_t d) { return ComposePixel(c.S(x, y), d, int(o)); }, "compose");
        out = c.dst;
        BlendLoopCache::ComposeAlpha(mmx)(c.Rows(out, false), o);
        c.Check(out, [&](int x, int y, uint32_t d) {
          return ComposePixel(c.S(x, y), d, MulDiv255(int(o), int(c.S(x, y) >> 24)));
        }, "compose alpha");
        out = c.dst;
        BlendLoopCache::ComposeColorFill(mmx)(c.Rows(out, false), colour);
        c.Check(out, [&](int, int, uint32_t d) { return ComposePixel(colour, d, ca); }, "compose fill");
        out = c.dst;
        BlendLoopCache::ComposeMaskFill(mmx)(c.Rows(out, true), colour);
        c.Check(out, [&](int x, int y, uint32_t d) { return ComposePixel(colour, d, MulDiv255(ca, c.K(x, y))); },
                "compose mask fill");
      }
    }
  }
}

TEST(CopyKernels, BothFormsAgree) {
  std::mt19937 rng(9);
  for (int round = 0; round < 20; ++round) {
    for (int width = 1; width <= 17; ++width) {
      Case c(rng, width);
      const uint32_t value = uint32_t(rng()), mask = uint32_t(rng());
      for (int source8 = 0; source8 < 2; ++source8) {
        // Only the MMX result is checked against the formula. The plain one must then equal it,
        // which covers both.
        std::vector<uint32_t> plain = c.dst, mmx = c.dst;
        MaskedCopyRowsPlain(c.Rows(plain, source8), mask, source8);
        MaskedCopyRowsMmx(c.Rows(mmx, source8), mask, source8);
        c.Check(mmx, [&](int x, int y, uint32_t d) {
          // A byte source is spread over all four channels, so 0x12 stands for 0x12121212 before
          // the mask is applied.
          const uint32_t s = source8 ? c.K(x, y) * 0x01010101u : c.S(x, y);
          return (d & ~mask) | (s & mask);
        }, "masked copy");
        ASSERT_EQ(plain, mmx);
      }
      std::vector<uint32_t> plain = c.dst, mmx = c.dst;
      FillRowsPlain(c.Rows(plain, false), value);
      FillRowsMmx(c.Rows(mmx, false), value);
      c.Check(mmx, [&](int, int, uint32_t) { return value; }, "fill");
      ASSERT_EQ(plain, mmx);
      plain = mmx = c.dst;
      MaskedFillRowsPlain(c.Rows(plain, false), value, mask);
      MaskedFillRowsMmx(c.Rows(mmx, false), value, mask);
      c.Check(mmx, [&](int, int, uint32_t d) { return (d & ~mask) | (value & mask); }, "masked fill");
      ASSERT_EQ(plain, mmx);
    }
  }
}

// The MMX bilinear rows against the per-channel floor formula, with steps
// that land on every weight and rows sampled again, skipped and at fy 0.
TEST(StretchKernels, MmxBilinearMatchesTheFormula) {
  std::mt19937 rng(3);
  // The deepest row sampled is 4 and it blends with row 5, hence six rows. At 17 columns and a
  // step below one pixel, 64 columns leave ample room for the right-hand neighbour.
  constexpr int kRows = 6, kColumns = 64;
  std::vector<uint32_t> src(kColumns * kRows);
  for (auto& p : src) p = uint32_t(rng());
  for (int width = 1; width <= 17; ++width) {
    for (int trial = 0; trial < 10; ++trial) {
      StretchRows r;
      r.src = reinterpret_cast<const uint8_t*>(src.data());
      r.srcStep = kColumns * 4;
      r.width = width;
      r.fx0 = uint32_t(rng());
      // Positions are 32.32 fixed point. The step lies between 0.75 and 0.8125 of a pixel, so some
      // neighbouring outputs share a source column.
      r.xStep = (uint64_t(1) << 32) * 3 / 4 + rng() % 0x10000000;
      const StretchColumns columns(r);
      BilinearRowsMmx rows(r, columns);
      // One sampler serves the whole sequence, so whatever it keeps between calls is tested by a
      // repeated row, a jump from 1 to 3 and a step back to 2.
      for (uint32_t row : {0u, 0u, 1u, 3u, 2u, 4u}) {
        const uint32_t fy = trial % 3 == 0 ? 0 : rng() % 256;
        std::vector<uint32_t> out(static_cast<size_t>(width));
        // The row sits in the upper 32 bits and the weight in the next 8. The 24 bits below are
        // random and must not affect the result.
        rows.Sample(uint64_t(row) << 32 | uint64_t(fy) << 24 | (rng() & 0xFFFFFF), out.data());
        uint64_t x = r.fx0;
        for (int c = 0; c < width; ++c, x += r.xStep) {
          const size_t col = size_t(x >> 32) + row * kColumns;
          const int fx = int(x >> 24) & 255;
          uint32_t want = 0;
          for (int ch = 0; ch < 4; ++ch) {
            auto tap = [&](size_t i) { return int(src[i] >> 8 * ch) & 255; };
            // Columns are blended first and rows second, with a floor after each. The order
            // matters, since each floor drops a fraction: taps 0 and 3 at weight 128 already give
            // 1, not 1.5.
            const int top = Step(tap(col), tap(col + 1), fx);
            const int bottom = Step(tap(col + kColumns), tap(col + kColumns + 1), fx);
            want |= uint32_t(Step(top, bottom, int(fy))) << 8 * ch;
          }
          ASSERT_EQ(out[size_t(c)], want) << width << " " << c << " row " << row;
        }
      }
    }
  }
}

}  // namespace
