// Characters typed into render bitmaps: grey glyph blending, placement in the
// cell, clipping, and the monochrome and anti-aliased typewriter strokes.
#include <gtest/gtest.h>

#include <cstring>

#include "dib/gdi_font.h"
#include "platform/font.h"
#include "presenter/blit_tables.h"
#include "presenter/gdi_text_box.h"
#include "presenter/render_bitmap.h"

namespace scr {
namespace {

// Every glyph is a width x height block: monochrome ink, or grey at level.
class BlockFace : public plat::FontFace {
 public:
  plat::FontMetrics Metrics() const override { return {12, 4}; }
  const plat::GlyphBitmap& Glyph(uint32_t) override {
    mono_.left = 0;
    mono_.top = 12;
    mono_.width = width;
    mono_.height = height;
    mono_.advance = width;
    mono_.pitch = (width + 7) / 8;
    mono_.bits.assign(size_t(mono_.pitch) * size_t(height), 0xFF);
    return mono_;
  }
  plat::GrayGlyph RenderGray(uint32_t) override {
    plat::GrayGlyph g;
    g.top = 12;
    g.width = width;
    g.height = height;
    g.levels.assign(size_t(width) * size_t(height), level);
    return g;
  }
  int32_t width = 6, height = 10;
  uint8_t level = 64;

 private:
  plat::GlyphBitmap mono_;
};

class BlockBackend : public plat::FontBackend {
 public:
  BlockBackend() : face(std::make_shared<BlockFace>()) { plat::SetFontBackend(this); }
  ~BlockBackend() override { plat::SetFontBackend(nullptr); }
  std::shared_ptr<plat::FontFace> OpenFace(std::string_view, int32_t) override { return face; }
  std::vector<std::string> FixedPitchJapaneseFaces() override { return {}; }
  void DropCaches() override {}
  std::shared_ptr<BlockFace> face;
};

uint32_t Pixel32(RenderBitmap& b, int32_t x, int32_t y) {
  uint32_t v;
  std::memcpy(&v, b.PixelAddress(x, y), 4);
  return v;
}

class RenderTextTest : public testing::Test {
 protected:
  void SetUp() override {
    ForceNoSimdForTesting(false);
    InitBlitters();
    bitmap_.reset(CreateRenderBitmap(32));
    bitmap_->Create(64, 48);
    bitmap_->Fill(nullptr, 0x000000, 0);  // transparent black
    bitmap_->ResetDirty();
    box_.font = &font_;
    box_.text.area = {0, 0, 64, 48};
    box_.text.char_size = 16;
    box_.text.line_pitch = 16;
  }
  RenderBitmap32& Bitmap32() { return static_cast<RenderBitmap32&>(*bitmap_); }

  BlockBackend backend_;
  GdiFont font_{"Block", -16};
  GdiTextBox box_;
  RenderBitmapPtr bitmap_;
};

TEST_F(RenderTextTest, GreyLevelsBlendColourAndOpacity) {
  // Level 64: a = 255 covers fully and makes the pixel opaque.
  Bitmap32().DrawGlyphGray(box_, 0x82A0, 0, 0, 0xFF102030);
  EXPECT_EQ(Pixel32(*bitmap_, 5, 0), 0x00102030u);
  // Level 1: a = 32, over transparent black.
  bitmap_->Fill(nullptr, 0x000000, 0);
  backend_.face->level = 1;
  Bitmap32().DrawGlyphGray(box_, 0x82A0, 0, 0, 0xFFFFFFFF);
  const uint32_t c = 255 * 32 / 255, t = 255 - (223 * 0 + 32 * 255) / 255;
  EXPECT_EQ(Pixel32(*bitmap_, 5, 0), c | c << 8 | c << 16 | t << 24);
}

TEST_F(RenderTextTest, GlyphsAreCentredInTheirCellExceptTheLeftAlignedMarks) {
  // A glyph 6 wide in a 16 cell starts 5 right; 0x8142 starts at the cell.
  Bitmap32().DrawGlyphGray(box_, 0x82A0, 10, 0, 0xFFFFFFFF);
  EXPECT_EQ(Pixel32(*bitmap_, 14, 0) >> 24, 255u);
  EXPECT_EQ(Pixel32(*bitmap_, 15, 0) >> 24, 0u);
  EXPECT_EQ(bitmap_->Dirty(), (Rect{15, 0, 21, 10}));
  bitmap_->ResetDirty();
  Bitmap32().DrawGlyphGray(box_, 0x8142, 30, 20, 0xFFFFFFFF);
  EXPECT_EQ(bitmap_->Dirty(), (Rect{30, 20, 36, 30}));
  // A single byte has half a cell: 8, so the 6-wide glyph starts 1 right.
  bitmap_->ResetDirty();
  Bitmap32().DrawGlyphGray(box_, 'A', 40, 0, 0xFFFFFFFF);
  EXPECT_EQ(bitmap_->Dirty().left, 41);
}

TEST_F(RenderTextTest, WideAndLargeGlyphsAreClippedOrSkipped) {
  backend_.face->width = 40;  // wider than the 16 cell: starts 12 left of x
  Bitmap32().DrawGlyphGray(box_, 0x82A0, 4, 40, 0xFFFFFFFF);
  EXPECT_EQ(Pixel32(*bitmap_, 0, 40) >> 24, 0u);
  EXPECT_EQ(Pixel32(*bitmap_, 31, 47) >> 24, 0u);
  EXPECT_EQ(Pixel32(*bitmap_, 32, 40) >> 24, 255u);
  // The buffer's rows are padded to four bytes: 64 x 64 fills its 4096
  // bytes, 62 x 65 needs 4160.
  struct Size {
    int32_t width, height;
    bool drawn;
  };
  for (const Size& size : {Size{64, 64, true}, Size{62, 65, false}, Size{70, 70, false}}) {
    backend_.face->width = size.width;
    backend_.face->height = size.height;
    bitmap_->ResetDirty();
    Bitmap32().DrawGlyphGray(box_, 0x82A0, 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(bitmap_->Dirty() != Rect{}, size.drawn) << size.width << " x " << size.height;
  }
}

TEST_F(RenderTextTest, PutCharChoosesItsStrokesByTheStyle) {
  backend_.face->level = 1;
  box_.text.text_color = 0xFFFFFFFF;
  box_.text.style = 0x0001;  // bold monochrome strokes: solid colour, T 0
  ASSERT_EQ(bitmap_->PutChar(box_, 0x82A0), 1);
  EXPECT_EQ(Pixel32(*bitmap_, 0, 0), 0x00FFFFFFu);
  EXPECT_EQ(Pixel32(*bitmap_, 6, 0), 0x00FFFFFFu);  // the bold stroke one right
  EXPECT_EQ(box_.text.cursor_x, 16);

  box_.text.style = 0x8001;  // bold anti-aliased: blended strokes
  ASSERT_EQ(bitmap_->PutChar(box_, 0x82A0), 1);
  const uint32_t once = Pixel32(*bitmap_, 16 + 5, 0), twice = Pixel32(*bitmap_, 16 + 6, 0);
  EXPECT_EQ(once & 0xFF, 255u * 32 / 255);
  EXPECT_GT(twice & 0xFF, once & 0xFF);  // two strokes overlap there
  EXPECT_EQ(box_.text.cursor_x, 32);
}

TEST_F(RenderTextTest, SixteenBitTextScrollsAndReportsTheBitmap) {
  RenderBitmapPtr b16(CreateRenderBitmap(16));
  b16->Create(32, 32);
  b16->Fill(nullptr, 0, 0);
  static RenderBitmap* seen = nullptr;
  box_.text.area = {0, 0, 32, 32};
  box_.text.text_color = 0xFFFF0000;
  box_.callback = [](GdiTextBox*, RenderBitmap* bitmap, int32_t, uint32_t) -> int32_t {
    seen = bitmap;
    return 0;
  };
  ASSERT_EQ(b16->PutChar(box_, 'A'), 1);
  EXPECT_EQ(seen, b16.get());
  uint16_t v;
  std::memcpy(&v, b16->PixelAddress(0, 0), 2);
  EXPECT_EQ(v, 0x7C00);  // red, flag clear
  // Two newlines put the cursor past the bottom: the next character scrolls
  // the area up one line and clears the strip at its bottom.
  box_.text.cursor_y = 32;
  ASSERT_EQ(b16->PutChar(box_, 'B'), 1);
  std::memcpy(&v, b16->PixelAddress(0, 0), 2);
  EXPECT_EQ(v, 0x8000);  // the first line moved out
  std::memcpy(&v, b16->PixelAddress(8, 16), 2);
  EXPECT_EQ(v, 0x7C00);  // the new character, after the first, in the cleared last line
  EXPECT_EQ(box_.text.cursor_y, 16);
}

TEST_F(RenderTextTest, ScrollStaysInsideTheAreaWhateverTheLinePitch) {
  // Rows 8..15 of a 16-bit bitmap scroll; every row holds its own number.
  RenderBitmapPtr b16(CreateRenderBitmap(16));
  b16->Create(32, 24);
  auto row_value = [&](int32_t y) {
    uint16_t v;
    std::memcpy(&v, b16->PixelAddress(31, y), 2);
    return v;
  };
  struct Case {
    int32_t pitch;
    uint16_t area_rows[8];  // rows 8..15 afterwards
  } cases[] = {
      {0, {8, 9, 10, 11, 12, 13, 14, 15}},
      {-4, {8, 9, 10, 11, 12, 13, 14, 15}},
      {-40, {8, 9, 10, 11, 12, 13, 14, 15}},
      {40, {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000}},
      {4, {12, 13, 14, 15, 0x8000, 0x8000, 0x8000, 0x8000}},
  };
  for (const Case& c : cases) {
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 32; ++x) std::memcpy(b16->PixelAddress(x, y), &y, 2);
    box_.text.area = {0, 8, 32, 16};
    box_.text.line_pitch = c.pitch;
    box_.text.cursor_x = 0;
    box_.text.cursor_y = 8;  // past the bottom: the newline scrolls first
    ASSERT_EQ(b16->PutChar(box_, '\n'), 1);
    for (int32_t y = 0; y < 24; ++y) {
      const uint16_t expected = y >= 8 && y < 16 ? c.area_rows[y - 8] : uint16_t(y);
      EXPECT_EQ(row_value(y), expected) << "pitch " << c.pitch << " row " << y;
    }
  }
}

}  // namespace
}  // namespace scr
