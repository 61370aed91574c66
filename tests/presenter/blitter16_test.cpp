// The plain 16-bit routines on single pixels (one table of cases), on rows
// and pitches, and the fill and flag helpers.
#include <vector>

#include "presenter/blitter16.h"
#include "tests/presenter/presenter_fixture.h"

namespace scr {
namespace {

using testing::ScreenTest;

// Channels are 5 bits wide, 0 to 31, and are not masked, so a larger value would spill into its
// neighbour. The flag in bit 15 is added separately with kF.
constexpr uint16_t Rgb(uint16_t r, uint16_t g, uint16_t b) { return uint16_t(r << 10 | g << 5 | b); }
constexpr uint16_t kF = 0x8000;

// The fields up to the expected value are given in each case. The key and mask fields after it
// have defaults and matter only to the ops and flags that read them.
struct Case16 {
  const char* what;
  PixelOp op;
  AlphaMode row;
  uint32_t flags;  // above the table index
  int32_t level;
  uint16_t src, dst;
  uint16_t expected;
  uint32_t key = 0, dest_key = 0, and_mask = 0x8000, invert = 0;
  uint16_t mask = 0;
};

// Draws one pixel through the table. The flag word selects the routine and is also handed to it in
// the parameters, where the skip bits are read. A negative level travels as its bit pattern and
// has to be read back as a signed 16-bit number.
uint16_t RunCase(const Case16& c) {
  uint8_t src[2], dst[2], mask[2];
  Store16(src, c.src);
  Store16(dst, c.dst);
  Store16(mask, c.mask);
  BlitParams p;
  p.flags = BlitIndex(c.op, c.row) | c.flags;
  p.level = uint32_t(c.level);
  p.key = c.key;
  p.dest_key = c.dest_key;
  p.mask_word = c.and_mask;
  p.invert = c.invert;
  Blitter16()[p.flags](dst, src, mask, 1, &p, 2, 2, 2, 1);
  return Load16(dst);
}

using enum PixelOp;
using AlphaMode::Erase, AlphaMode::Keep, AlphaMode::Source, AlphaMode::Union;
constexpr uint32_t kKeyAndFlag = BLIT_SRCTRANSPARENT | BLIT_KEY;
const uint16_t kKey = Rgb(1, 2, 3), kDst = Rgb(9, 9, 9);

// Bit 15 of the result follows the row: Source copies it from the source, Union gives a clear flag
// when either side is clear, Erase sets it even for an opaque source, and Keep inverts the
// destination's. Colours are truncated: white at level 16 over black is 15.5, so 15. MaskFade at
// level 40 with mask 15 adds 8 (40 - 32) to 16 (the mask counted from 1), and blue 31 * 24 / 32 is
// 23.
const Case16 kCases[] = {
    // Skip tests: F compared whole.
    {"0x50000 skips a set flag", Copy, Source, kKeyAndFlag, 0, kF | Rgb(5, 5, 5), kDst, kDst, kKey},
    {"0x50000 skips the key", Copy, Source, kKeyAndFlag, 0, kKey, kDst, kDst, kKey},
    {"0x40000 skips the key whatever the flag", Copy, Source, BLIT_KEY, 0, kF | kKey, kDst, kDst, kKey},
    {"0x40000 draws a set flag of another colour", Copy, Source, BLIT_KEY, 0, kF | Rgb(5, 5, 5), kDst,
     kF | Rgb(5, 5, 5), kKey},
    {"0x10000 skips a set flag", Copy, Union, BLIT_SRCTRANSPARENT, 0, kF | Rgb(5, 5, 5), kDst, kDst},
    {"0x10000 draws the key", Copy, Union, BLIT_SRCTRANSPARENT, 0, kKey, kDst, kKey, kKey},
    {"a further bit of 16-23 skips nothing", Copy, Source, kKeyAndFlag | 0x80000, 0, kF | kKey, kDst, kF | kKey, kKey},
    {"EffectBlend with key 0 skips opaque black", EffectBlend, Source, 0, 0, 0, kDst, kDst},
    {"EffectBlend draws other opaque pixels", EffectBlend, Union, 0, 0, Rgb(0, 0, 1), kDst, Rgb(0, 0, 1)},
    {"EffectBlend blends a set flag", EffectBlend, Union, 0, 32, kF | Rgb(4, 4, 4), kDst, Rgb(4, 4, 4)},
    {"EffectAdd knows only the key skip", EffectAdd, Union, BLIT_SRCTRANSPARENT, 16, kF | Rgb(0, 0, 31), Rgb(0, 0, 10),
     Rgb(0, 0, 25)},
    {"EffectAdd skips the key", EffectAdd, Union, BLIT_KEY, 16, kF | kKey, kDst, kDst, kKey},
    {"EffectAdd with a clear flag is Brightness", EffectAdd, Union, 0, 16, Rgb(0, 0, 31), Rgb(0, 0, 10),
     Rgb(0, 0, 15)},
    {"EffectSubtract with a set flag", EffectSubtract, Union, 0, 16, kF | Rgb(0, 0, 31), Rgb(0, 0, 20), Rgb(0, 0, 4)},
    {"EffectSubtract with a clear flag is Brightness", EffectSubtract, Union, 0, 16, Rgb(0, 0, 31), Rgb(0, 0, 20),
     Rgb(0, 0, 15)},
    // Colour per op.
    {"Copy keeps the source flag", Copy, Source, 0, 0, kF | kKey, kDst, kF | kKey},
    {"Brightness 32 copies", Brightness, Source, 0, 32, Rgb(3, 17, 30), kDst, Rgb(3, 17, 30)},
    {"Brightness 64 is white", Brightness, Erase, 0, 64, Rgb(3, 17, 30), kDst, kF | 0x7FFF},
    {"Brightness 48", Brightness, Union, 0, 48, Rgb(10, 0, 31), kDst, Rgb(20, 15, 31)},
    {"Blend 16 white over black, Union", Blend, Union, 0, 16, 0x7FFF, kF, Rgb(15, 15, 15)},
    {"Blend 16 white over black, Erase", Blend, Erase, 0, 16, 0x7FFF, 0, kF | Rgb(15, 15, 15)},
    {"Blend 16 white over black, Keep inverts a set flag", Blend, Keep, 0, 16, 0x7FFF, kF, Rgb(15, 15, 15)},
    {"Blend 0 under Erase keeps the colour and sets the flag", Blend, Erase, 0, 0, 0x7FFF, kDst, kF | kDst},
    {"Add 16", Add, Union, 0, 16, Rgb(31, 31, 31), Rgb(10, 0, 31), Rgb(25, 15, 31)},
    {"Subtract 16", Subtract, Union, 0, 16, Rgb(31, 0, 31), Rgb(20, 20, 3), Rgb(4, 20, 0)},
    {"MaskFade 0 keeps the destination", MaskFade, Union, 0, 0, 0x7FFF, kDst, kDst, 0, 0, 0x8000, 0, 31},
    {"MaskFade 64 takes the source", MaskFade, Union, 0, 64, 0x7FFF, kDst, 0x7FFF, 0, 0, 0x8000, 0, 0},
    {"MaskFade 32 with mask 31 takes the source", MaskFade, Union, 0, 32, 0x7FFF, kDst, 0x7FFF, 0, 0, 0x8000, 0, 31},
    {"MaskFade 32 with mask 0 keeps the destination", MaskFade, Union, 0, 32, 0x7FFF, kDst, kDst, 0, 0, 0x8000, 0, 0},
    {"MaskFade 40 with mask 15 blends by 24", MaskFade, Union, 0, 40, Rgb(0, 0, 31), 0, Rgb(0, 0, 23), 0, 0, 0x8000, 0,
     15},
    {"MaskFade reads only the mask's blue", MaskFade, Union, 0, 32, 0x7FFF, kDst, kDst, 0, 0, 0x8000, 0, 0xFFE0},
    {"MaskFade inverted mask", MaskFade, Union, 0, 32, 0x7FFF, kDst, 0x7FFF, 0, 0, 0x8000, 0xFFFFFFFF, 0},
    {"MaskCut 0 keeps the destination", MaskCut, Union, 0, 0, 0x7FFF, kDst, kDst, 0, 0, 0x8000, 0, 0},
    {"MaskCut 32 takes the source", MaskCut, Union, 0, 32, 0x7FFF, kDst, 0x7FFF, 0, 0, 0x8000, 0, 31},
    {"MaskCut below the level", MaskCut, Union, 0, 10, 0x7FFF, kDst, 0x7FFF, 0, 0, 0x8000, 0, 9},
    {"MaskCut at the level", MaskCut, Union, 0, 10, 0x7FFF, kDst, kDst, 0, 0, 0x8000, 0, 10},
    {"Xor of equal colours is 0", Xor, Source, 0, 0, kF | kDst, kDst, kF},
    {"DestBlend over a set flag copies", DestBlend, Union, 0, 0, Rgb(1, 1, 1), kF | kDst, Rgb(1, 1, 1)},
    {"DestBlend over a clear flag blends", DestBlend, Union, 0, 0, Rgb(1, 1, 1), kDst, kDst},
    {"KeyBlend on the destination key blends", KeyBlend, Union, 0, 0, Rgb(1, 1, 1), kF | kDst, kDst, 0, kDst},
    {"KeyBlend elsewhere copies", KeyBlend, Union, 0, 0, Rgb(1, 1, 1), kF | kDst, Rgb(1, 1, 1), 0, kKey},
    // AndMask applies the row rule before the AND.
    {"AndMask Source", AndMask, Source, 0, 0, kF | 0x03FF, kDst, kF | 0x001F, 0, 0, 0x801F},
    {"AndMask Union", AndMask, Union, 0, 0, kF | 0x03FF, kDst, 0x001F, 0, 0, 0x801F},
    {"AndMask Erase", AndMask, Erase, 0, 0, 0x03FF, kDst, kF | 0x001F, 0, 0, 0x801F},
    {"AndMask Erase without bit 15 in the mask", AndMask, Erase, 0, 0, 0x03FF, kDst, 0x001F, 0, 0, 0x001F},
    {"AndMask Keep keeps the inverted flag", AndMask, Keep, 0, 0, 0x03FF, kDst, kF | 0x001F, 0, 0, 0x001F},
    // Levels outside an op's range are clamped.
    {"Blend above 32 is 32", Blend, Union, 0, 1000, Rgb(1, 2, 3), kDst, Rgb(1, 2, 3)},
    {"a negative level is 0", Add, Union, 0, -5, Rgb(31, 31, 31), kDst, kDst},
    {"the level is the low 16 bits, signed", Blend, Union, 0, 0x10010, 0x7FFF, 0, Rgb(15, 15, 15)},
};

TEST_F(ScreenTest, Blitter16Cases) {
  // EXPECT rather than ASSERT, so one wrong case does not hide the ones after it.
  for (const Case16& c : kCases) EXPECT_EQ(RunCase(c), c.expected) << c.what;
}

// Four alpha rows of 16 slots each. Ops 14 and 15 have no routine and must stay null in all four,
// so a flag word naming them must not be called.
TEST_F(ScreenTest, Blitter16TableLayout) {
  for (uint32_t row = 0; row < 4; ++row) {
    for (uint32_t op = 0; op < 16; ++op) EXPECT_EQ(Blitter16()[row * 16 + op] != nullptr, op < 14) << row << " " << op;
  }
}

// Despite its name, Keep turns the destination's flag over on each pass, so a single draw changes
// it and only an even number of passes leaves it as it was. Both starting values are tried.
TEST_F(ScreenTest, KeepTwiceRestoresTheFlag) {
  for (uint16_t dst : {uint16_t(kF | kDst), kDst}) {
    Case16 c{"", Copy, Keep, 0, 0, Rgb(7, 7, 7), dst, 0};
    const uint16_t once = RunCase(c);
    EXPECT_NE(once & kF, dst & kF);
    c.dst = once;
    EXPECT_EQ(RunCase(c) & kF, dst & kF);
  }
}

// Rows on negative pitches, odd widths, a skip test inside a row.
TEST_F(ScreenTest, Blitter16WalksRowsAndPitches) {
  for (int32_t width : {1, 2, 5}) {
    for (auto [op, skip] : {std::pair{Copy, 0u}, {Copy, BLIT_SRCTRANSPARENT}, {Xor, 0u}, {AndMask, 0u}, {Blend, 0u}}) {
      SCOPED_TRACE(::testing::Message() << width << " " << int(op) << " " << skip);
      // The destination is bottom-up and the source top-down, so their pitches have opposite signs
      // and a routine that used one for both would read or write the wrong rows.
      RenderBitmapPtr dst = testing::MakeBitmap(16, 7, 3, kDst), src = testing::MakeBitmap(16, 7, -3);
      for (int y = 0; y < 3; ++y) {
        // Pixels on every third diagonal carry the flag, so the skip test has to start and stop
        // within a row. The others hold x + 8 * y, which differs for each position.
        for (int x = 0; x < 7; ++x) testing::SetPixel(*src, x, y, uint16_t((x + y) % 3 == 0 ? kF | x : x + 8 * y));
      }
      BlitParams p;
      p.flags = uint32_t(op) | skip;
      // Level 32 makes Blend take the whole source and the mask of all ones makes AndMask change
      // nothing. Only Xor then needs an expected value of its own.
      p.level = 32;
      p.mask_word = 0xFFFF;
      Blitter16()[p.flags](dst->PixelAddress(1, 0), src->PixelAddress(0, 0), nullptr, width, &p, dst->Pitch(),
                           src->Pitch(), 0, 3);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
          // Drawing starts at column 1, so destination x shows source x - 1. Column 0 would ask
          // for -1; it is held at 0 and the value is not used there.
          const uint16_t s = uint16_t(testing::PixelAt(*src, x - 1 < 0 ? 0 : x - 1, y));
          uint16_t want = kDst;
          // Columns outside 1 to width must still hold the old colour. Even at width 5, columns 0
          // and 6 remain as guards on both sides.
          if (x >= 1 && x <= width && !(skip && (s & kF))) want = op == Xor ? uint16_t(s ^ kDst) : s;
          ASSERT_EQ(testing::PixelAt(*dst, x, y), want) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(ScreenTest, Fill16AndFlagHelpers) {
  RenderBitmapPtr b = testing::MakeBitmap(16, 5, 3, 0x1234);
  // Only the low 16 bits of the colour count, so 0x18421 writes 0x8421. The area covers columns 1
  // to 3 of rows 0 and 1; the pixel beside it and the one below it must stay 0x1234.
  Fill16(b->PixelAddress(1, 0), 3, b->Pitch(), 0x18421, 2);
  EXPECT_EQ(testing::PixelAt(*b, 1, 0), 0x8421u);
  EXPECT_EQ(testing::PixelAt(*b, 3, 1), 0x8421u);
  EXPECT_EQ(testing::PixelAt(*b, 4, 1), 0x1234u);
  EXPECT_EQ(testing::PixelAt(*b, 1, 2), 0x1234u);
  // Only bit 15 changes: 0x1234 becomes 0x9234 in the last row.
  SetFlag16(b->PixelAddress(0, 2), 5, b->Pitch(), 1);
  EXPECT_EQ(testing::PixelAt(*b, 4, 2), 0x9234u);
  // Runs over all three rows, so it also strips the flag that came with the fill: 0x8421 becomes
  // 0x0421, and 0x9234 goes back to 0x1234.
  ClearFlag16(b->PixelAddress(0, 0), 5, b->Pitch(), 3);
  EXPECT_EQ(testing::PixelAt(*b, 1, 0), 0x0421u);
  EXPECT_EQ(testing::PixelAt(*b, 4, 2), 0x1234u);
}

}  // namespace
}  // namespace scr
