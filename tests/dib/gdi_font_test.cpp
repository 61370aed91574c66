// Fonts and text on images: the fold, anti-aliased extents, coverage masks
// through the blit, and one drawing with the installed Japanese face.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dib/dib_image.h"
#include "dib/dib_text.h"
#include "dib/gdi_font.h"
#include "dib/graphics_env.h"
#include "pixel_test_util.h"
#include "platform/freetype/font_freetype.h"
#include "platform/headless/font_fake.h"

namespace {

using pixel_test::MakeImage;

// Valid for 32-bit images only, as four bytes are copied; the 8-bit tests read through PixelAt
// directly.
uint32_t Pixel32(const DibImage& image, int x, int y) {
  uint32_t v;
  std::memcpy(&v, image.PixelAt(x, y), 4);
  return v;
}

TEST(FoldSupersample, BlockSumsWithTheLowBitsFilledIn) {
  struct Case {
    int inked;
    uint8_t expected;
  } cases[] = {{16, 246}, {1, 15}, {2, 31}, {0, 0}, {8, 127}};
  // Each inked sample adds 15, and the sum s becomes s | ((s >> 3) & 7). Sixteen samples give 240
  // | 6 = 246, eight give 120 | 7 = 127 and two give 30 | 3 = 31. Full ink therefore ends at 246,
  // not 255.
  for (const Case& c : cases) {
    std::vector<uint8_t> samples(16, 0);
    for (int i = 0; i < c.inked; ++i) samples[i] = 15;
    FoldSupersample4x4(samples.data(), 4, 1, 1);
    EXPECT_EQ(samples[0], c.expected) << c.inked << " samples";
  }
}

TEST(FoldSupersample, InPlaceEqualsAFoldIntoASeparateBuffer) {
  // Three spare bytes per row keep the stride different from the sample width, so mixing up the
  // two would show.
  constexpr int kW = 7, kH = 5, kStride = 4 * kW + 3;
  std::mt19937 random(7);
  for (int step_sign : {1, -1}) {
    std::vector<uint8_t> buffer(kStride * 4 * kH);
    // Samples stay within 0 to 15, so a block sums to at most 240 and fits a byte.
    for (uint8_t& b : buffer) b = uint8_t(random() % 16);
    // With a negative step the top row is the last one in memory, as in a bottom-up image, and
    // rows are reached by stepping backwards.
    uint8_t* top = step_sign > 0 ? buffer.data() : buffer.data() + kStride * (4 * kH - 1);
    const ptrdiff_t step = step_sign * kStride;
    // The expected values have to be worked out before the fold, because the fold writes its
    // results over the samples.
    std::vector<uint8_t> expected(kW * kH);
    for (int r = 0; r < kH; ++r)
      for (int c = 0; c < kW; ++c) {
        unsigned s = 0;
        for (int k = 0; k < 16; ++k) s += top[(4 * r + k / 4) * step + 4 * c + k % 4];
        expected[r * kW + c] = uint8_t(s | ((s >> 3) & 7));
      }
    FoldSupersample4x4(top, step, kW, kH);
    // Results are packed into the first kW bytes of the first kH rows, still one step apart.
    // Result (r, c) is never placed after the start of its own block, which is what makes folding
    // in place possible.
    for (int r = 0; r < kH; ++r)
      for (int c = 0; c < kW; ++c) ASSERT_EQ(top[r * step + c], expected[r * kW + c]) << r << "," << c;
  }
}

// GoogleTest builds a new fixture for each test, so changes to the fake's extra advance and
// descent do not carry over to the next one.
class TextOnImage : public ::testing::Test {
 protected:
  plat::FakeFontBackend fake;
};

TEST(GdiFontRecord, KeepsThirtyOneBytesOfTheFace) {
  GdiFont font("abcdefghijklmnopqrstuvwxyz0123456789ABCD", -16);
  // 26 letters and 5 digits make the 31 bytes kept of the longer name; the rest is cut without an
  // error.
  EXPECT_EQ(std::string(font.log_font.face_name), "abcdefghijklmnopqrstuvwxyz01234");
  EXPECT_EQ(font.log_font.height, -16);
  EXPECT_EQ(font.log_font.char_set, 1);
  EXPECT_EQ(font.log_font.weight, 0);
}

TEST_F(TextOnImage, FourfoldFaceIsOpenedOnceAndOnRecreateAgain) {
  GdiFont font("x", -17);
  plat::FontFace* face = font.GetHandle(1);
  ASSERT_TRUE(face);
  // GetHandle(1) gives the face for anti-aliasing at four times the size: 4 * 17 = 68.
  // GetHandle(0) is a separate face, so asking for one must not hand out the other.
  EXPECT_EQ(face->Metrics().ascent + face->Metrics().descent, 68);
  EXPECT_EQ(font.GetHandle(1), face);
  EXPECT_NE(font.GetHandle(0), face);
  // Setting recreate asks for new handles; the next GetHandle has to deliver a face and clear the
  // flag, or later calls would keep recreating it.
  font.recreate = true;
  EXPECT_TRUE(font.GetHandle(1));
  EXPECT_FALSE(font.recreate);
}

TEST_F(TextOnImage, AntiAliasedExtentsRoundUp) {
  struct Case {
    const char* text;
    int32_t extra_advance, extra_descent;
    Rect expected;
  } cases[] = {
      {"\x82\xa0\x82\xa0", 6, 0, {0, 0, 37, 17}},  // 148 x 68 of the four-times face
      {"\x82\xa0", 81, 1, {0, 0, 38, 18}},         // 149 x 69
      {"a", 0, 0, {0, 0, 9, 17}},                  // 34 wide
      {"", 0, 0, {0, 0, 0, 17}},
  };
  // Measured on the four-times face, then divided by four and rounded up. Two characters of 68 + 6
  // make 148, exactly 37, while 68 + 81 = 149 gives 38 and a descent one larger turns 68 into 69
  // and so 18. Empty text has no width but keeps the line height.
  for (const Case& c : cases) {
    fake.extra_advance = c.extra_advance;
    fake.extra_descent = c.extra_descent;
    // The image is far smaller than the expected extents, so measuring must not be limited by its
    // size.
    auto image = MakeImage(32, 4, 4);
    GdiFont font("x", -17);
    image->SetFont(&font);
    image->SetAntiAlias(true);
    Rect r;
    ASSERT_EQ(image->MeasureText(c.text, r), 1);
    EXPECT_EQ(r, c.expected) << c.text;
  }
}

TEST_F(TextOnImage, ItalicWidensByAscentPlusDescent) {
  auto image = MakeImage(32, 4, 4);
  GdiFont font("x", -16);
  font.log_font.italic = 1;
  image->SetFont(&font);
  Rect r;
  ASSERT_EQ(image->MeasureText("\x82\xa0", r), 1);
  // The character is 16 wide, and ascent plus descent adds another 16; the height is unchanged.
  EXPECT_EQ(r, (Rect{0, 0, 32, 16}));
}

TEST_F(TextOnImage, AnEscapementTurnsTheExtentAboutTheDrawingPosition) {
  // Escapement counts tenths of a degree, anticlockwise. At 900 the 32 x 16 box stands upwards
  // from the origin, so top is -32 and right is 16. At 450 the corners fall at about -22.6, 33.9
  // and 11.3 and round to -23, 34 and 11. Angles wrap at 3600, so -900 equals 2700 and 4500 equals
  // 900; INT32_MIN comes to 2752 and checks that reducing the angle does not overflow.
  const struct {
    int32_t escapement;
    Rect expected;
  } cases[] = {
      {0, {0, 0, 32, 16}},        {450, {0, -23, 34, 11}}, {900, {0, -32, 16, 0}},
      {1800, {-32, -16, 0, 0}},   {2700, {-16, 0, 0, 32}}, {3150, {-11, 0, 23, 34}},
      {-900, {-16, 0, 0, 32}},    {4500, {0, -32, 16, 0}}, {INT32_MIN, {-16, 0, 3, 33}},
  };
  auto image = MakeImage(32, 4, 4);
  GdiFont font("x", -16);
  image->SetFont(&font);
  for (const auto& c : cases) {
    // The record is edited directly, without setting recreate, and the next measurement must
    // already use the new angle.
    font.log_font.escapement = c.escapement;
    Rect r;
    ASSERT_EQ(image->MeasureText("\x82\xa0\x82\xa0", r), 1);  // 32 x 16 unturned
    EXPECT_EQ(r, c.expected) << c.escapement;
  }
}

TEST_F(TextOnImage, FailuresDrawNothing) {
  auto image = MakeImage(32, 8, 8, 0x12345678);
  Rect r;
  EXPECT_EQ(image->MeasureText("a", r), 0);  // no font
  EXPECT_EQ(image->DrawTextColor(0, 0, nullptr, "a", 0xFFFFFFFF), 0);
  // This image has a font but no pixels, the opposite case to the one above; either lack makes the
  // call return 0.
  DibImage empty(32);
  GdiFont font("x", -8);
  empty.SetFont(&font);
  EXPECT_EQ(empty.MeasureText("a", r), 0);  // no pixels, no context
  EXPECT_EQ(Pixel32(*image, 0, 0), 0x12345678u);
}

TEST_F(TextOnImage, EmptyOrClippedTextReturnsOneWithoutTouchingTheScratch) {
  auto image = MakeImage(32, 16, 16);
  GdiFont font("x", -8);
  image->SetFont(&font);
  // The scratch image is created up front and marked with 77. The same pointer afterwards shows
  // that it was not replaced, and the mark shows that it was not cleared or drawn into.
  DibImage* scratch = GetScratchDib(GetGraphicsEnv(), 4, 4);
  ASSERT_TRUE(scratch);
  *scratch->PixelAt(0, 0) = 77;
  EXPECT_EQ(image->DrawTextColor(0, 0, nullptr, "", 0xFFFFFFFF), 1);
  // The clip lies wholly outside the 16 x 16 image. Nothing to draw counts as success, so the
  // result is 1, unlike a missing font.
  const Rect away{100, 100, 120, 120};
  EXPECT_EQ(image->DrawTextColor(0, 0, &away, "a", 0xFFFFFFFF), 1);
  EXPECT_EQ(GetGraphicsEnv()->scratch.get(), scratch);
  EXPECT_EQ(*scratch->PixelAt(0, 0), 77);
}

// Coverage reaches an 8-bit destination unchanged through a plain copy.
TEST_F(TextOnImage, CoverageMasksOfBothModes) {
  for (bool anti_alias : {false, true}) {
    // The anti-aliased face is four times as large, so it takes 4 extra units to get the one pixel
    // that a single unit gives in plain mode.
    fake.extra_advance = anti_alias ? 4 : 1;  // one blank column after the box
    auto image = MakeImage(8, 12, 10, 9);
    GdiFont font("x", -8);
    image->SetFont(&font);
    image->SetAntiAlias(anti_alias);
    // Default parameters select the plain copy, which writes zero coverage too. That is why the
    // blank column turns 0 while pixels outside the text keep 9.
    DrawParams copy;
    const Rect clip{0, 0, 12, 6};
    ASSERT_EQ(image->DrawText(2, 1, &clip, "a", &copy), 1);
    // Full ink is 246 after the fold of sixteen samples, but 255 when the text is not
    // anti-aliased.
    const uint8_t ink = anti_alias ? 246 : 255;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x) {
        // The text is four inked columns and one blank one, from x = 2 to 6. It is eight rows high
        // from y = 1, but the clip ends it before row 6.
        const bool in_text = x >= 2 && x < 7 && y >= 1 && y < 6;
        const uint8_t expected = !in_text ? 9 : (x < 6 ? ink : 0);
        ASSERT_EQ(*image->PixelAt(x, y), expected) << anti_alias << " " << x << "," << y;
      }
  }
}

TEST_F(TextOnImage, ColorTextComposesOntoTransparentPixels) {
  auto image = MakeImage(32, 12, 12);
  GdiFont font("x", -8);
  image->SetFont(&font);
  ASSERT_EQ(image->DrawTextColor(3, 2, nullptr, "\x82\xa0", 0xFF204060), 1);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool in = x >= 3 && x < 11 && y >= 2 && y < 10;
      // Full coverage over a transparent pixel must give the text colour with its alpha, not a mix
      // with the black underneath.
      ASSERT_EQ(Pixel32(*image, x, y), in ? 0xFF204060u : 0u) << x << "," << y;
    }
}

// The installed IPA faces.
class RealFontText : public ::testing::Test {
 protected:
  // The backend is set for the whole process, so TearDown has to take it out again. It runs after
  // a skipped test as well.
  void SetUp() override { plat::SetFontBackend(&plat::FreeTypeFonts()); }
  void TearDown() override { plat::SetFontBackend(nullptr); }
};

TEST_F(RealFontText, GothicTextLeavesInkWhereItsGlyphsAre) {
  GdiFont font("ＭＳ ゴシック", -32);
  // Tries the same four-times face that the anti-aliased drawing below uses, so a machine without
  // the font skips the test instead of failing it.
  if (!font.GetHandle(1)) GTEST_SKIP() << "no Japanese font installed";
  auto image = MakeImage(32, 200, 60);
  image->SetFont(&font);
  image->SetAntiAlias(true);
  const char* text = "あい";
  Rect r;
  ASSERT_EQ(image->MeasureText(text, r), 1);
  // Two full-width characters of 32 give exactly 64. The height gets only a lower bound, since it
  // depends on the metrics of the installed face.
  EXPECT_EQ(r.Width(), 64);
  EXPECT_GE(r.Height(), 30);
  ASSERT_EQ(image->DrawTextColor(20, 10, nullptr, text, 0xFFFFFFFF), 1);
  int inked[2] = {0, 0}, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      if ((Pixel32(*image, x, y) >> 24) == 0) continue;
      const bool in = x >= 20 && x < 84 && y >= 10 && y < 10 + r.Height();
      // Inside the text box, (x - 20) / 32 tells which character a pixel belongs to. Counting each
      // one separately means that a missing glyph cannot hide behind the ink of the other.
      if (!in) ++outside;
      else ++inked[(x - 20) / 32];
    }
  EXPECT_GT(inked[0], 40);  // あ
  EXPECT_GT(inked[1], 40);  // い
  EXPECT_EQ(outside, 0);
}

}  // namespace
