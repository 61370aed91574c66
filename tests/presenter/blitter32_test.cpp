// The plain 32-bit routines on single pixels (one table of cases), the flag
// classes, rows, and the fill and T setter.
#include <array>

#include "presenter/blitter32.h"
#include "tests/presenter/presenter_fixture.h"

namespace scr {
namespace {

using testing::ScreenTest;

using Px = std::array<uint8_t, 4>;  // B, G, R, T

// T counts transparency, not opacity: with the transparency flag, a source at T 255 leaves the
// destination's colour alone and one at T 0 replaces it. Levels run to 256 for full strength, and
// some ops go on to 512.
struct Case32 {
  const char* what;
  PixelOp op;
  AlphaMode row;
  uint32_t flags;  // above the table index
  int32_t level;
  Px src, dst, expected;
  uint8_t k = 0;  // mask value
  // Bytes line up with the pixel, B lowest. 0xFF00FF0F cuts B 255 to 15, keeps G and T, and clears
  // R.
  uint32_t colour_mask = 0xFFFFFFFF;
};

// Works on copies, so the shared table of cases stays constant. The mask value goes in the first
// byte of its pixel, with the other three at 0.
Px RunCase(const Case32& c) {
  Px src = c.src, dst = c.dst, mask = {c.k, 0, 0, 0};
  BlitParams p;
  p.flags = BlitIndex(c.op, c.row) | c.flags;
  p.level = uint32_t(c.level);
  p.mask_word = c.colour_mask;
  Blitter32()[p.flags](dst.data(), src.data(), mask.data(), 1, &p, 4, 4, 4, 1);
  return dst;
}

using enum PixelOp;
using AlphaMode::Erase, AlphaMode::Keep, AlphaMode::Source, AlphaMode::Union;
constexpr uint32_t kT = BLIT_SRCTRANSPARENT;

// Each product is truncated before the sum, which is why some results fall one short. Brightness
// 257 on 255 gives 255 * 255 / 256 = 254 plus 255 * 1 / 256 = 0, so 254 and not 255. Blend above
// 256 no longer uses the destination: at 300, 128 gives 128 * 212 / 256 = 106 plus 43 of white,
// 149. MaskFade at 300 adds 44 to the mask value, so mask 100 weighs 144 of 255. T does not follow
// the level: Union of 100 and 200 is 100 + 200 - 255 = 45, and Erase of 200 over 100 is 255 - (200
// - 100) = 155.
const Case32 kCases[] = {
    {"Copy with transparency", Copy, Source, kT, 0, {200, 150, 100, 128}, {10, 20, 30, 7}, {104, 84, 64, 128}},
    {"Copy at T 0", Copy, Union, kT, 0, {200, 150, 100, 0}, {10, 20, 30, 50}, {200, 150, 100, 0}},
    {"Copy at T 255", Copy, Keep, kT, 0, {200, 150, 100, 255}, {10, 20, 30, 50}, {10, 20, 30, 50}},
    {"Copy at T 1", Copy, Source, kT, 0, {200, 0, 0, 1}, {10, 0, 0, 0}, {199, 0, 0, 1}},
    {"Copy without transparency", Copy, Source, 0, 0, {200, 150, 100, 255}, {10, 20, 30, 0}, {200, 150, 100, 255}},
    {"Brightness 256", Brightness, Source, 0, 256, {255, 128, 3, 9}, {1, 1, 1, 1}, {255, 128, 3, 9}},
    {"Brightness 0", Brightness, Source, 0, 0, {255, 128, 3, 9}, {1, 1, 1, 1}, {0, 0, 0, 9}},
    {"Brightness 512", Brightness, Source, 0, 512, {255, 128, 3, 9}, {1, 1, 1, 1}, {255, 255, 255, 9}},
    {"Brightness 257", Brightness, Source, 0, 257, {255, 0, 0, 0}, {1, 1, 1, 1}, {254, 0, 0, 0}},
    {"Brightness 384", Brightness, Source, 0, 384, {255, 128, 0, 0}, {1, 1, 1, 1}, {254, 191, 127, 0}},
    {"Blend 128", Blend, Source, 0, 128, {255, 128, 0, 0}, {0, 64, 255, 0}, {127, 96, 127, 0}},
    {"Blend 300 is Brightness 300", Blend, Source, 0, 300, {255, 128, 0, 0}, {0, 64, 255, 0}, {254, 149, 43, 0}},
    {"Blend 300 with transparency", Blend, Source, kT, 300, {255, 128, 0, 128}, {0, 64, 255, 0}, {126, 106, 149, 128}},
    {"Blend 128 with transparency", Blend, Source, kT, 128, {255, 0, 0, 55}, {0, 0, 0, 0}, {100, 0, 0, 55}},
    {"Add 256", Add, Source, 0, 256, {100, 0, 0, 0}, {200, 9, 0, 0}, {255, 9, 0, 0}},
    // Level first, opacity second: 100 at level 200 and T 10 is 74 (75 the other way round).
    {"Add with transparency", Add, Source, kT, 200, {100, 0, 0, 10}, {10, 9, 0, 0}, {84, 9, 0, 10}},
    {"Subtract 128", Subtract, Source, 0, 128, {255, 0, 0, 0}, {200, 9, 0, 0}, {73, 9, 0, 0}},
    {"Subtract to 0", Subtract, Source, 0, 256, {255, 0, 0, 0}, {200, 9, 0, 0}, {0, 9, 0, 0}},
    {"Subtract with transparency", Subtract, Source, kT, 200, {100, 0, 0, 10}, {200, 9, 0, 0}, {126, 9, 0, 10}},
    {"Xor 256", Xor, Source, 0, 256, {255, 128, 10, 0}, {200, 64, 0, 0}, {55, 192, 10, 0}},
    {"Xor with transparency", Xor, Source, kT, 200, {100, 0, 0, 10}, {200, 9, 0, 0}, {130, 9, 0, 10}},
    {"DestBlend over T 255", DestBlend, Source, 0, 256, {255, 128, 10, 0}, {200, 64, 0, 255}, {200, 64, 0, 255}},
    {"DestBlend over T 0 writes no T", DestBlend, Erase, 0, 256, {255, 128, 10, 77}, {200, 64, 0, 0},
     {255, 128, 10, 0}},
    {"DestBlend with transparency", DestBlend, Union, kT, 256, {255, 0, 0, 128}, {0, 0, 0, 0}, {127, 0, 0, 0}},
    {"MaskFade 0", MaskFade, Keep, 0, 0, {255, 128, 10, 0}, {200, 64, 0, 3}, {200, 64, 0, 3}, 255},
    {"MaskFade 256 weighs by the mask", MaskFade, Keep, 0, 256, {255, 0, 0, 0}, {0, 0, 0, 3}, {100, 0, 0, 3}, 100},
    {"MaskFade 512", MaskFade, Keep, 0, 512, {255, 128, 10, 0}, {200, 64, 0, 3}, {255, 128, 10, 3}, 0},
    {"MaskFade 300 with mask 100", MaskFade, Keep, 0, 300, {255, 0, 0, 0}, {0, 0, 0, 3}, {144, 0, 0, 3}, 100},
    {"MaskFade always masks the colour", MaskFade, Keep, 0, 512, {255, 128, 10, 0}, {200, 64, 0, 3}, {15, 128, 0, 3},
     0, 0xFF00FF0F},
    // T by row.
    {"Union", Copy, Union, 0, 0, {1, 2, 3, 100}, {0, 0, 0, 200}, {1, 2, 3, 45}},
    {"Erase", Copy, Erase, 0, 0, {1, 2, 3, 100}, {0, 0, 0, 200}, {1, 2, 3, 255}},
    {"Keep", Copy, Keep, 0, 0, {1, 2, 3, 100}, {0, 0, 0, 200}, {1, 2, 3, 200}},
    {"Erase of a more opaque source", Copy, Erase, 0, 0, {1, 2, 3, 200}, {0, 0, 0, 100}, {1, 2, 3, 155}},
    // Flag classes: bits 16-23 compared whole.
    {"colour mask", Copy, Source, BLIT_KEY, 0, {255, 128, 10, 9}, {0, 0, 0, 0}, {15, 128, 0, 9}, 0, 0xFF00FF0F},
    {"colour mask and transparency", Copy, Source, BLIT_KEY | kT, 0, {255, 0, 0, 0}, {0, 0, 0, 0}, {15, 0, 0, 0}, 0,
     0xFF00FF0F},
    {"class 0x03 uses neither", Copy, Source, 0x30000, 0, {255, 128, 10, 128}, {0, 0, 0, 0}, {255, 128, 10, 128}},
    {"class 0x03 MaskFade still sees transparency", MaskFade, Source, 0x30000, 512, {255, 0, 0, 128}, {0, 0, 0, 0},
     {127, 0, 0, 128}},
    // Out-of-range levels are clamped.
    {"Add above 256 is 256", Add, Source, 0, 4000, {100, 0, 0, 0}, {100, 0, 0, 0}, {200, 0, 0, 0}},
    {"Brightness below 0 is 0", Brightness, Source, 0, -1, {100, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}},
};

TEST_F(ScreenTest, Blitter32Cases) {
  for (const Case32& c : kCases) EXPECT_EQ(RunCase(c), c.expected) << c.what;
}

TEST_F(ScreenTest, Blitter32TableLayout) {
  // DestBlend leaves the destination's T as it is, so the alpha rule has nothing to decide and all
  // four rows share one routine.
  const PixelRoutine dest_blend = Blitter32()[BlitIndex(DestBlend, Source)];
  for (uint32_t row = 0; row < 4; ++row) {
    for (uint32_t op = 0; op < 16; ++op) {
      // Ops 0 to 5, 10 and 11 are the only ones with a 32-bit routine. The other slots are null,
      // so an op that works in 16 bits cannot be assumed to exist here.
      const bool filled = op <= 5 || op == 10 || op == 11;
      EXPECT_EQ(Blitter32()[row * 16 + op] != nullptr, filled) << row << " " << op;
    }
    EXPECT_EQ(Blitter32()[BlitIndex(DestBlend, AlphaMode(row))], dest_blend);
  }
}

TEST_F(ScreenTest, Blitter32RowsAndEmptyAreas) {
  RenderBitmapPtr dst = testing::MakeBitmap(32, 4, 3, 0x01010101), src = testing::MakeBitmap(32, 4, -3);
  for (int y = 0; y < 3; ++y) {
    // Each value names its own position, so 0x102 can only have come from column 2 of row 1.
    for (int x = 0; x < 4; ++x) testing::SetPixel(*src, x, y, uint32_t(0x100 * y + x));
  }
  BlitParams p;
  const PixelRoutine copy = Blitter32()[0];
  // A width of 0 with three rows, then a height of 0 with four columns: neither may write a pixel.
  // A loop that tests its count only after the first step would fail here.
  copy(dst->PixelAddress(0, 0), src->PixelAddress(0, 0), nullptr, 0, &p, dst->Pitch(), src->Pitch(), 0, 3);
  copy(dst->PixelAddress(0, 0), src->PixelAddress(0, 0), nullptr, 4, &p, dst->Pitch(), src->Pitch(), 0, 0);
  EXPECT_EQ(testing::PixelAt(*dst, 0, 0), 0x01010101u);
  // Source column 0 of row 0 lands on column 1 of row 1, so destination (3, 2) shows source (2,
  // 1). The row above and the column to the left must keep their fill.
  copy(dst->PixelAddress(1, 1), src->PixelAddress(0, 0), nullptr, 3, &p, dst->Pitch(), src->Pitch(), 0, 2);
  EXPECT_EQ(testing::PixelAt(*dst, 0, 1), 0x01010101u);
  EXPECT_EQ(testing::PixelAt(*dst, 1, 1), 0x000u);
  EXPECT_EQ(testing::PixelAt(*dst, 3, 2), 0x102u);
  EXPECT_EQ(testing::PixelAt(*dst, 3, 0), 0x01010101u);
}

TEST_F(ScreenTest, Fill32AndSetT32) {
  RenderBitmapPtr b = testing::MakeBitmap(32, 3, 2, 0x0F112233);
  // A width of 0 writes nothing, even with two rows asked for.
  Fill32(b->PixelAddress(0, 0), 0, b->Pitch(), 0xDEADBEEF, 2);
  EXPECT_EQ(testing::PixelAt(*b, 0, 0), 0x0F112233u);
  // Fills columns 1 and 2 of the top row only. The colour is stored whole, so its top byte 0xDE
  // becomes T.
  Fill32(b->PixelAddress(1, 0), 2, b->Pitch(), 0xDEADBEEF, 1);
  EXPECT_EQ(testing::PixelAt(*b, 2, 0), 0xDEADBEEFu);
  EXPECT_EQ(testing::PixelAt(*b, 2, 1), 0x0F112233u);
  // One row of three pixels: T goes from 0x0F to 0xF0 while the colour 0x112233 stays, and the row
  // above is not touched.
  SetT32(b->PixelAddress(0, 1), 3, b->Pitch(), 1, 0xF0);
  EXPECT_EQ(testing::PixelAt(*b, 0, 1), 0xF0112233u);
  EXPECT_EQ(testing::PixelAt(*b, 0, 0), 0x0F112233u);
}

}  // namespace
}  // namespace scr
