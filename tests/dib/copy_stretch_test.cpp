// The 32-bit Copy and MaskedCopy slots in both forms: mirroring, palettes,
// nearest and bilinear stretches and channel masks.
#include <gtest/gtest.h>

#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

class CopySlots : public testing::TestWithParam<bool> {
 protected:
  // GoogleTest sets the parameter before it builds the fixture, so GetParam works in this
  // initializer and the form is in place for the whole test body.
  ScopedForm form_{GetParam()};
};

TEST_P(CopySlots, MirroredSameSizeCopy) {
  auto src = MakeImage(32, 20, 5);
  for (int y = 0; y < 5; ++y) {
    // Each value spells out its own position, row times 100 plus column, so a wrong pixel shows
    // where it came from.
    for (int x = 0; x < 20; ++x) Pixel(*src, x, y) = uint32_t(y * 100 + x);
  }
  auto dst = MakeImage(32, 10, 5, 0xDEADBEEF, true);
  // Right is less than left, which mirrors the copy: it covers columns 10 to 19 and starts with
  // 19.
  const Rect mirrored{20, 0, 10, 5};
  ASSERT_EQ(dst->Blt(nullptr, src.get(), &mirrored, nullptr), 1);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 10; ++x) ASSERT_EQ(Pixel(*dst, x, y), uint32_t(y * 100 + 19 - x)) << x << "," << y;
  }
  const DrawParams flipY = Params(DRAW_MIRRORY);
  const Rect part{10, 0, 20, 5};
  ASSERT_EQ(dst->Blt(nullptr, src.get(), &part, &flipY), 1);
  // Rows are now reversed but columns are not: the first pixel comes from row 4, column 10, and
  // the last from row 0, column 19.
  EXPECT_EQ(Pixel(*dst, 0, 0), 410u);
  EXPECT_EQ(Pixel(*dst, 9, 4), 19u);
}

TEST_P(CopySlots, EightBitSourceCopiesPaletteEntries) {
  auto src = MakeImage(8, 7, 2, 0x5A);
  for (DrawFlags flags : {DrawFlags(0), DrawFlags(DRAW_MIRRORX)}) {
    auto dst = MakeImage(32, 7, 2, 0xFFFFFFFF);
    const DrawParams p = Params(flags);
    ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
    EXPECT_EQ(Pixel(*dst, 6, 1), 0x005A5A5Au);  // the grey ramp's alpha byte is 0
  }
}

TEST_P(CopySlots, OutsideTheClipDrawsNothing) {
  auto src = MakeImage(32, 4, 4, 1);
  auto dst = MakeImage(32, 8, 8, 7);
  const Rect clip{0, 0, 2, 2};
  dst->SetClip(&clip);
  // This rect lies wholly beyond the clip, and a draw with nothing left to do still reports
  // success.
  const Rect d{4, 4, 8, 8};
  EXPECT_EQ(dst->Blt(&d, src.get(), nullptr, nullptr), 1);
  EXPECT_EQ(Pixel(*dst, 5, 5), 7u);
}

TEST_P(CopySlots, NearestStretch) {
  auto src = MakeImage(32, 2, 1);
  Pixel(*src, 0, 0) = 10;
  Pixel(*src, 1, 0) = 11;
  auto dst = MakeImage(32, 4, 1);
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, nullptr), 1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(*dst, x, 0), x < 2 ? 10u : 11u);
}

// The left column transparent black, the right opaque red: the plain form
// keeps the red in the fringe, the MMX form lets the black bleed in.
TEST_P(CopySlots, BilinearFringeByForm) {
  auto src = MakeImage(32, 2, 2, 0);
  Pixel(*src, 1, 0) = Pixel(*src, 1, 1) = Argb(255, 255, 0, 0);
  auto dst = MakeImage(32, 4, 4);
  const DrawParams p = Params(DRAW_BILINEAR);
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  // Column x holds 255 * x / 4 rounded down, so the last column stops at 191 and full opacity is
  // not reached.
  const uint32_t alphas[4] = {0, 63, 127, 191};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // In the MMX form red is blended just like alpha and so equals it; the plain form keeps red
      // at 255 even where alpha is 0.
      const uint32_t red = GetParam() ? alphas[x] : 255;
      EXPECT_EQ(Pixel(*dst, x, y), Argb(alphas[x], red, 0, 0)) << x << "," << y;
    }
  }
}

TEST_P(CopySlots, MaskedCopy) {
  auto src = MakeImage(32, 5, 2, Argb(10, 20, 30, 40));
  auto grey = MakeImage(8, 5, 2, 99);
  struct Case {
    const DibImage* source;
    // Bits set in the mask come from the source and the rest stay as they were. The 8-bit source
    // offers its value 99 to whichever channel is selected, alpha or green.
    uint32_t mask, want;
  } cases[] = {
      {src.get(), 0x00FFFFFF, Argb(200, 20, 30, 40)},
      {src.get(), 0xFF000000, Argb(10, 1, 2, 3)},
      {grey.get(), 0xFF000000, Argb(99, 1, 2, 3)},
      {grey.get(), 0x0000FF00, Argb(200, 1, 99, 3)},
  };
  for (const Case& c : cases) {
    auto dst = MakeImage(32, 5, 2, Argb(200, 1, 2, 3));
    DrawParams p = Params(DRAW_CHANNELMASK);
    p.channel_mask = c.mask;
    ASSERT_EQ(dst->Blt(nullptr, c.source, nullptr, &p), 1);
    // The last pixel and the first are both checked, since a row of 5 may be finished by different
    // code than it was begun with.
    EXPECT_EQ(Pixel(*dst, 4, 1), c.want) << std::hex << c.mask;
    EXPECT_EQ(Pixel(*dst, 0, 0), c.want);
  }
  auto big = MakeImage(32, 10, 10);
  auto small = MakeImage(32, 5, 5);
  DrawParams p = Params(DRAW_CHANNELMASK);
  // Masked copies do not stretch, so a 5 by 5 source for a 10 by 10 destination is refused with 0.
  EXPECT_EQ(big->Blt(nullptr, small.get(), nullptr, &p), 0);
}

// The suffix puts the form's name into each test's name, so a failure tells which one broke.
INSTANTIATE_TEST_SUITE_P(Forms, CopySlots, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Mmx" : "Plain"; });

}  // namespace
