// Slot selection by draw flags, the Blt dispatcher's rect handling and the
// shared helpers of the slots.
#include <gtest/gtest.h>

#include "dib/dib_image.h"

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

}  // namespace
