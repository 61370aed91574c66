// Random draws through DibImage::Blt onto 8- and 32-bit images: random rects
// (some mirrored), origins, clips, stretches and blur radii, also with the
// image as its own source. Nothing outside the clip changes, and under the
// sanitizers nothing outside the images is touched.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

struct ClipCase {
  int depth;
  DrawFlags flags;
  int source_depth;  // 0: the destination itself
};

const ClipCase kClipCases[] = {
    {8, 0, 8},
    {8, DRAW_BILINEAR, 8},
    {8, DRAW_MIRRORX | DRAW_MIRRORY, 8},
    {8, DRAW_OPACITY, 8},
    {8, DRAW_BLUR, 8},
    {8, DRAW_BLUR, 0},
    {8, DRAW_CHANNELMASK, 8},
    {8, DRAW_CHANNELMASK, 32},
    {8, DRAW_COLOR, 8},
    {8, DRAW_MIRRORX, 0},
    {32, 0, 32},
    {32, 0, 8},
    {32, DRAW_BILINEAR, 32},
    {32, DRAW_BILINEAR | DRAW_SRCALPHA | DRAW_ALPHACUT, 32},
    {32, DRAW_MIRRORX | DRAW_MIRRORY, 32},
    {32, DRAW_OPACITY | 3, 32},
    {32, DRAW_SRCALPHA | DRAW_DESTALPHA, 32},
    {32, DRAW_CHANNELMASK, 8},
    {32, DRAW_COLOR | DRAW_SRCALPHA | DRAW_DESTALPHA, 8},
    {32, DRAW_COLOR | DRAW_OPACITY | 4, 0},
    {32, DRAW_MIRRORX, 0},
};

TEST(RandomDraws, NothingOutsideTheClipChanges) {
  std::mt19937 rng(29);
  for (int round = 0; round < 800; ++round) {
    for (const ClipCase& c : kClipCases) {
      // A height of 16 leaves no padding after the pixels (rows are whole
      // words, blocks 64 bytes), where the sanitizer would not see a stray access.
      auto height = [&] { return rng() % 2 ? 16 : 1 + int(rng() % 12); };
      const int dw = 1 + int(rng() % 24), dh = height();
      auto dst = MakeImage(c.depth, dw, dh, 0, rng() % 2);
      Randomize(*dst, rng);
      std::unique_ptr<DibImage> src;
      if (c.source_depth) {
        src = MakeImage(c.source_depth, 1 + int(rng() % 24), height(), 0, rng() % 2);
        Randomize(*src, rng);
      }
      const int sw = src ? src->Width() : dw;
      const Rect src_rect = RandomRect(rng, sw);
      Rect d = RandomRect(rng, dw);
      if (rng() % 2) {
        d.right = d.left + std::abs(src_rect.Width());
        d.bottom = d.top + std::abs(src_rect.Height());
      }
      const Rect clip = RandomRect(rng, dw);
      dst->SetClip(&clip);
      dst->SetOrigin(int(rng() % 7) - 3, int(rng() % 7) - 3);
      DrawParams p = Params(c.flags, 255, uint32_t(rng()) | 0xFF000000u);
      p.channel_mask = uint32_t(rng());
      p.radius = rng() % 6;
      const std::vector<uint8_t> before = Snapshot(*dst);
      dst->Blt(&d, src.get(), src ? &src_rect : nullptr, &p);
      const std::vector<uint8_t> after = Snapshot(*dst);
      const Rect kept = dst->Clip();
      const int bytes = c.depth / 8;
      for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
          const bool inside = x >= kept.left && x < kept.right && y >= kept.top && y < kept.bottom;
          const size_t at = size_t(y * dw + x) * size_t(bytes);
          if (!inside) {
            ASSERT_EQ(std::memcmp(&after[at], &before[at], size_t(bytes)), 0)
                << c.depth << " " << std::hex << c.flags << " at " << std::dec << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
