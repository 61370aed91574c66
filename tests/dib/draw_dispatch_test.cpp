// Slot selection by draw flags, the Blt dispatcher's rect handling and the
// shared helpers of the slots.
#include <gtest/gtest.h>

#include <cstring>

#include "dib/dib_image.h"
#include "tests/dib/pixel_test_util.h"

namespace {

TEST(SelectPixelOpSlot, FollowsTheFlagTable) {
  struct Case {
    DrawFlags flags;
    PixelOpSlot slot;
  } cases[] = {
      {0, kSlotCopy},
      {0x10, kSlotBlendOpacity},
      {0x800, kSlotBlendAlpha},
      {0x810, kSlotBlendAlpha},
      {0x8E0, kSlotComposeMaskFill},
      {0xC0, kSlotColorFill},
      {0x200, kSlotMaskedCopy},
      {0x1800, kSlotRuleTransition},    // rule wins over source alpha
      {0x20800, kSlotBlur},             // blur wins over source alpha
      {0x40, kSlotBlendOpacity},        // tint alone is no colour operation
      {0x80, kSlotBlendOpacity},
      {0x820, kSlotComposeAlpha},
      {0x20, kSlotComposeOpacity},
      {0x3, kSlotBlendOpacity},
      {0xC0 | DRAW_BLUR | DRAW_SRCALPHA, kSlotBlurMaskFill},
      {0xC0 | DRAW_BLUR | 0x820, kSlotComposeMaskFill},
      {0xC0 | DRAW_SRCALPHA, kSlotMaskFill},
      {0xC0 | DRAW_DESTALPHA, kSlotComposeColorFill},
      {0xC0 | DRAW_CHANNELMASK, kSlotMaskedFill},
      {0xC0 | DRAW_RULE, kSlotColorFill},
      {DRAW_RULE | DRAW_BLUR, kSlotRuleTransition},
      {DRAW_BLUR | 0x820, kSlotBlur},
      {0x820 | DRAW_CHANNELMASK, kSlotComposeAlpha},
      {DRAW_DESTALPHA | DRAW_CHANNELMASK, kSlotComposeOpacity},
      {DRAW_MIRRORX, kSlotBlendOpacity},
  };
  for (const Case& c : cases) {
    DrawParams p;
    p.flags = c.flags;
    EXPECT_EQ(SelectPixelOpSlot(&p), c.slot) << std::hex << c.flags;
  }
  EXPECT_EQ(SelectPixelOpSlot(nullptr), kSlotCopy);
}

TEST(GetOpacity, ReadsWordEightOnlyWithTheFlag) {
  DrawParams p;
  uint32_t o = 0;
  p.opacity = 300;
  EXPECT_EQ(GetOpacity(&p, o), 1);
  EXPECT_EQ(o, 255u);
  p.flags = DRAW_OPACITY;
  EXPECT_EQ(GetOpacity(&p, o), 0);
  p.opacity = 256;
  EXPECT_EQ(GetOpacity(&p, o), 0);
  p.opacity = 0;
  EXPECT_EQ(GetOpacity(&p, o), 1);
  EXPECT_EQ(o, 0u);
  EXPECT_EQ(GetOpacity(nullptr, o), 1);
  EXPECT_EQ(o, 255u);
}

uint32_t At(const DibImage& image, int x, int y) {
  uint32_t v;
  std::memcpy(&v, image.PixelAt(x, y), 4);
  return v;
}

// A 20 x 5 source whose pixel (x, y) holds x + 100 y.
struct BltFixture {
  DibImage src{32}, dst{32};
  BltFixture() {
    EXPECT_EQ(src.Create(20, 5), 1);
    EXPECT_EQ(dst.Create(20, 5), 1);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 20; ++x) {
        const uint32_t v = uint32_t(x + 100 * y);
        std::memcpy(src.PixelAt(x, y), &v, 4);
      }
  }
};

TEST(DibImageBlt, MirrorFlagsSwapTheSourceEdges) {
  BltFixture f;
  const Rect d{0, 0, 10, 5}, s{10, 0, 20, 5};
  DrawParams p;
  p.flags = DRAW_MIRRORX;
  p.opacity = 255;
  // Slot 4 at full opacity in Normal mode copies: the mirrored rect reaches it.
  ASSERT_EQ(f.dst.Blt(&d, &f.src, &s, &p), 1);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(f.dst, x, 2), uint32_t(19 - x + 200)) << x;
  p.flags = DRAW_MIRRORY;
  ASSERT_EQ(f.dst.Blt(&d, &f.src, &s, &p), 1);
  EXPECT_EQ(At(f.dst, 0, 0), 410u);
}

TEST(DibImageBlt, DefaultsAndTheGeneratedBlitter) {
  BltFixture f;
  ASSERT_EQ(f.dst.Blt(nullptr, &f.src, nullptr, nullptr), 1);  // whole images, Copy
  EXPECT_EQ(At(f.dst, 19, 4), 419u);
  // No source: the destination itself over the destination rect.
  const Rect d{0, 0, 4, 1};
  EXPECT_EQ(f.dst.Blt(&d, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(At(f.dst, 3, 0), 3u);
  // DRAW_GENERATED goes to the generated blitter, which needs SIMD.
  DrawParams generated;
  generated.flags = DRAW_GENERATED | DRAW_SRCALPHA;
  {
    pixel_test::ScopedForm plain(false);
    EXPECT_EQ(f.dst.Blt(nullptr, &f.src, nullptr, &generated), 0);
  }
  EXPECT_EQ(f.dst.BltAt(0, 0, nullptr, nullptr, nullptr), 0);
  const Rect part{5, 1, 8, 3};
  ASSERT_EQ(f.dst.BltAt(10, 2, &f.src, &part, nullptr), 1);
  EXPECT_EQ(At(f.dst, 10, 2), 105u);
  EXPECT_EQ(At(f.dst, 12, 3), 207u);
  EXPECT_EQ(At(f.dst, 13, 3), 313u);  // outside the 3 x 2 destination
  ASSERT_EQ(f.dst.FillRect(1, 1, 2, 1, 0xDEADBEEF), 1);
  EXPECT_EQ(At(f.dst, 2, 1), 0xDEADBEEFu);
  EXPECT_EQ(At(f.dst, 3, 1), 103u);
}

}  // namespace
