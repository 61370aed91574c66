// Random draws through DibImage::Blt with random rects, origins and clips:
// both forms agree wherever the arithmetic says they do, and (under the
// sanitizers) no draw touches memory outside the images.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

struct FlagCase {
  DrawFlags flags;
  bool coverage;    // the source is an 8-bit coverage image
  bool formsAgree;  // the plain and MMX forms give the same pixels
};

const FlagCase kCases[] = {
    {0, false, true},
    {DRAW_OPACITY, false, true},
    {DRAW_OPACITY | 1, false, true},
    {DRAW_OPACITY | 2, false, true},
    {DRAW_OPACITY | 3, false, false},
    {DRAW_OPACITY | 4, false, false},
    {DRAW_OPACITY | 5, false, true},
    {DRAW_OPACITY | 6, false, true},
    {DRAW_OPACITY | DRAW_FORCEBLEND, false, true},
    {DRAW_SRCALPHA, false, true},
    {DRAW_SRCALPHA | DRAW_OPACITY, false, true},
    {DRAW_SRCALPHA | 1, false, true},
    {DRAW_SRCALPHA | 6, false, true},
    {DRAW_BILINEAR, false, false},
    {DRAW_BILINEAR | DRAW_OPACITY, false, false},
    {DRAW_BILINEAR | DRAW_SRCALPHA, false, true},
    {DRAW_BILINEAR | DRAW_SRCALPHA | DRAW_ALPHACUT, false, true},
    {DRAW_MIRRORX | DRAW_MIRRORY, false, true},
    {DRAW_DESTALPHA | DRAW_OPACITY, false, true},
    {DRAW_DESTALPHA | DRAW_SRCALPHA, false, true},
    {DRAW_CHANNELMASK, false, true},
    {DRAW_CHANNELMASK, true, true},
    {DRAW_COLOR, false, true},
    {DRAW_COLOR | DRAW_FORCEBLEND | 1, false, true},
    {DRAW_COLOR | 4, false, false},
    {DRAW_COLOR | DRAW_CHANNELMASK, false, true},
    {DRAW_COLOR | DRAW_DESTALPHA, false, true},
    {DRAW_COLOR | DRAW_SRCALPHA, true, true},
    {DRAW_COLOR | DRAW_SRCALPHA | 2, true, true},
    {DRAW_COLOR | DRAW_SRCALPHA | DRAW_DESTALPHA, true, true},
    {DRAW_OPACITY, true, true},  // an 8-bit source through its palette
    {DRAW_SRCALPHA, true, true},
};

TEST(RandomDraws, FormsAgreeAndStayInside) {
  std::mt19937 rng(11);
  for (int round = 0; round < 600; ++round) {
    for (const FlagCase& c : kCases) {
      const int sw = 1 + int(rng() % 24), sh = 1 + int(rng() % 12);
      const int dw = 1 + int(rng() % 24), dh = 1 + int(rng() % 12);
      auto src = MakeImage(c.coverage ? 8 : 32, sw, sh, 0, rng() % 2);
      Randomize(*src, rng);
      auto base = MakeImage(32, dw, dh, 0, rng() % 2);
      Randomize(*base, rng);
      const Rect dst_rect = RandomRect(rng, dw), src_rect = RandomRect(rng, sw);
      // Same-size pairs are the common case; make half of them so.
      Rect d = dst_rect;
      if (rng() % 2) {
        d.right = d.left + std::abs(src_rect.Width());
        d.bottom = d.top + std::abs(src_rect.Height());
      }
      const Rect clip = RandomRect(rng, dw);
      const int ox = int(rng() % 7) - 3, oy = int(rng() % 7) - 3;
      DrawParams p = Params(c.flags, rng() % 300, uint32_t(rng()));
      p.channel_mask = uint32_t(rng());
      std::vector<uint8_t> results[3];
      int returned[3];
      for (int f = 0; f < FormCount(); ++f) {
        const int mmx = f > 0;
        ScopedForm form(mmx);
        ScopedAvx2 avx2(f == 2);
        auto dst = MakeImage(32, dw, dh);
        for (int y = 0; y < dh; ++y) std::memcpy(dst->Row(y), base->Row(y), size_t(dw) * 4);
        dst->SetClip(&clip);
        dst->SetOrigin(ox, oy);
        returned[f] = dst->Blt(&d, src.get(), &src_rect, &p);
        results[f] = Snapshot(*dst);
      }
      ASSERT_EQ(returned[0], returned[1]) << std::hex << c.flags;
      if (c.formsAgree) {
        ASSERT_EQ(results[0], results[1]) << std::hex << c.flags << " round " << std::dec << round;
      }
      // The AVX2 width gives the SSE2 form's pixels, whatever the flags.
      if (FormCount() == 3) {
        ASSERT_EQ(returned[1], returned[2]) << std::hex << c.flags;
        ASSERT_EQ(results[1], results[2]) << std::hex << c.flags << " round " << std::dec << round;
      }
    }
  }
}

}  // namespace

// Copies and opaque fills of whole rows, which the MMX form may move as one
// run of bytes: from another image or from the image itself (the same rows,
// or rows up to three away, overlapping), top-down and bottom-up. Every form
// gives the plain form's row-by-row bytes.
TEST(RandomDraws, WholeRowCopiesAndFillsAgree) {
  std::mt19937 rng(13);
  for (int round = 0; round < 3000; ++round) {
    const int w = 1 + int(rng() % 12), h = 1 + int(rng() % 12);
    const bool bottomUp = rng() % 2, self = rng() % 2, fill = rng() % 4 == 0;
    auto base = MakeImage(32, w, h, 0, bottomUp), other = MakeImage(32, w, h, 0, rng() % 2);
    Randomize(*base, rng);
    Randomize(*other, rng);
    const int top = int(rng() % uint32_t(h)), rows = 1 + int(rng() % uint32_t(h - top));
    const int shift = int(rng() % 7) - 3;
    const Rect d{0, top, w, top + rows}, s{0, top + shift, w, top + shift + rows};
    const DrawParams colour = Params(DRAW_COLOR, 0, uint32_t(rng()) | 0xFF000000);
    std::vector<uint8_t> results[3];
    for (int f = 0; f < FormCount(); ++f) {
      ScopedForm form(f > 0);
      ScopedAvx2 avx2(f == 2);
      auto dst = MakeImage(32, w, h, 0, bottomUp);
      for (int y = 0; y < h; ++y) std::memcpy(dst->Row(y), base->Row(y), size_t(w) * 4);
      if (fill) {
        dst->Blt(&d, nullptr, nullptr, &colour);
      } else {
        dst->Blt(&d, self ? dst.get() : other.get(), &s, nullptr);
      }
      results[f] = Snapshot(*dst);
      ASSERT_EQ(results[f], results[0]) << "form " << f << " round " << round;
    }
  }
}
