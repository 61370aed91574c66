// Fonts: CP932 decoding, measuring and drawing with the box font, and the
// FreeType backend over the installed Japanese faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/font_text.h"
#include "platform/freetype/font_freetype.h"
#include "platform/headless/font_fake.h"

namespace {

TEST(FontText, DecodesPerLeadByte) {
  const std::string text = "a\x82\xa0" "b\x82";  // a, あ, b, then a lead byte at the very end
  std::vector<uint32_t> codes;
  for (size_t pos = 0; pos < text.size();) codes.push_back(plat::NextCp932Char(text, pos));
  EXPECT_EQ(codes, (std::vector<uint32_t>{'a', 0x82A0, 'b', 0x82}));
}

TEST(FontText, BoxFontMeasuresAdvancesAndCell) {
  plat::FakeFontBackend fake;
  auto face = plat::Fonts().OpenFace("any", -16);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Metrics().ascent, 12);
  EXPECT_EQ(face->Metrics().descent, 4);
  const plat::TextExtent e = plat::MeasureText(*face, "\x82\xa0" "ab");
  EXPECT_EQ(e.cx, 16 + 8 + 8);
  EXPECT_EQ(e.cy, 16);
  EXPECT_EQ(plat::MeasureText(*face, "").cx, 0);
  EXPECT_EQ(face, plat::Fonts().OpenFace("other", -16));  // shared per size
}

TEST(FontText, DrawsInkInsideTheOpaqueRectOnly) {
  plat::FakeFontBackend fake;
  auto face = plat::Fonts().OpenFace("any", -8);
  std::vector<uint8_t> pixels(20 * 10, 7);
  plat::InkTarget target{pixels.data(), 20, 20, 10};
  // "a" is a 4 x 8 block; the opaque rect cuts its right column off.
  plat::DrawText(*face, "a", 2, 1, 255, target, {0, 0, 5, 10});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const uint8_t expected = x >= 5 ? 7 : (x >= 2 && y >= 1 && y < 9) ? 255 : 0;
      ASSERT_EQ(pixels[y * 20 + x], expected) << x << "," << y;
    }
}

TEST(FontText, BottomUpTargetsAndClippedOrigins) {
  plat::FakeFontBackend fake;
  auto face = plat::Fonts().OpenFace("any", -8);
  std::vector<uint8_t> pixels(8 * 4, 9);
  // Row 0 of the picture is the last row in memory.
  plat::InkTarget target{pixels.data() + 3 * 8, -8, 8, 4};
  plat::DrawText(*face, "\x82\xa0", -2, -6, 15, target, {-100, -100, 100, 100});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(target.top_row[y * target.row_step + x], (x < 6 && y < 2) ? 15 : 0) << x << "," << y;
}

// The installed IPA faces.
class RealFont : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetFontBackend(&plat::FreeTypeFonts());
    gothic = plat::Fonts().OpenFace("ＭＳ ゴシック", -32);
    if (!gothic) GTEST_SKIP() << "no Japanese font installed";
  }
  void TearDown() override { plat::SetFontBackend(nullptr); }
  std::shared_ptr<plat::FontFace> gothic;
};

TEST_F(RealFont, GothicIsFixedPitchWithInkedGlyphs) {
  const plat::FontMetrics m = gothic->Metrics();
  EXPECT_GE(m.ascent + m.descent, 30);
  EXPECT_LE(m.ascent + m.descent, 36);
  const plat::GlyphBitmap& wide = gothic->Glyph(0x82A0);  // あ
  EXPECT_EQ(wide.advance, 32);
  EXPECT_EQ(gothic->Glyph('A').advance, 16);
  int ink = 0;
  for (int y = 0; y < wide.height; ++y)
    for (int x = 0; x < wide.width; ++x) ink += wide.Ink(x, y);
  EXPECT_GT(ink, 50);
}

TEST_F(RealFont, GreyGlyphsHaveFullCoverAndSoftEdges) {
  const plat::GrayGlyph g = gothic->RenderGray(0x82A0);  // あ
  ASSERT_GT(g.width, 10);
  ASSERT_EQ(g.levels.size(), size_t(g.width) * size_t(g.height));
  EXPECT_EQ(g.advance, 32);
  int full = 0, partial = 0;
  for (uint8_t level : g.levels) {
    ASSERT_LE(level, plat::kGrayFull);
    full += level == plat::kGrayFull;
    partial += level > 0 && level < plat::kGrayFull;
  }
  EXPECT_GT(full, 20);
  EXPECT_GT(partial, 20);
}

TEST_F(RealFont, MissingFacesFallBackToGothic) {
  EXPECT_EQ(plat::Fonts().OpenFace("NoSuchFaceAnywhere", -32), gothic);
  EXPECT_EQ(plat::Fonts().OpenFace("", -32), gothic);
  auto mincho = plat::Fonts().OpenFace("ＭＳ 明朝", -32);
  ASSERT_TRUE(mincho);
  EXPECT_NE(mincho, gothic);
  EXPECT_EQ(plat::Fonts().OpenFace("IPAGothic", -32), gothic);
}

TEST_F(RealFont, FixedPitchListNamesTheGameFaces) {
  const std::vector<std::string> faces = plat::Fonts().FixedPitchJapaneseFaces();
  EXPECT_NE(std::find(faces.begin(), faces.end(), "ＭＳ ゴシック"), faces.end());
  EXPECT_NE(std::find(faces.begin(), faces.end(), "ＭＳ 明朝"), faces.end());
  EXPECT_EQ(std::find(faces.begin(), faces.end(), "IPA Pゴシック"), faces.end());  // proportional
}

// A face may be held past the backend, as a font in a static is at exit: the
// FreeType library it was made with must outlive it.
TEST(RealFontDeathTest, AFaceHeldPastTheBackendIsFreedSafelyAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, the backend not yet made
  EXPECT_EXIT(
      {
        // Made before the backend, so destroyed after it.
        static std::shared_ptr<plat::FontFace> held;
        held = plat::Fonts().OpenFace("ＭＳ ゴシック", -16);
        if (held) held->Glyph(0x82A0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
