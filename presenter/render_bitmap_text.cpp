// Characters typed into render bitmaps: monochrome glyph strokes on either
// depth, and anti-aliased grey glyphs blended into 32-bit bitmaps.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dib/gdi_font.h"
#include "platform/font.h"
#include "presenter/gdi_text_box.h"
#include "presenter/render_bitmap.h"
#include "text/typewriter_steps.h"

namespace scr {
namespace {

// Types one character at a time into a render bitmap. Each PutChar hands TypeInto a stroke
// function; TypeInto wraps the bitmap, the text box and that function in a BitmapTarget and lets
// TypewriterSteps run the character against it. Stroke packs the character's bytes into one code,
// so the bytes 0x81 0x41 become 0x8141 and a single byte stays as it is. The stroke function then
// writes the glyph straight into the pixels.
uint32_t GlyphCode(const char* text) {
  const auto lead = uint8_t(text[0]);
  return text[1] ? uint32_t(lead) << 8 | uint8_t(text[1]) : lead;
}

// A pixel of colour 0xAARRGGBB in the bitmap's format: 16 bits x1r5g5b5 with
// the flag clear, 32 bits B, G, R with T 0.
uint32_t NativeColour(int depth, uint32_t colour) {
  // Each channel keeps its top five bits: 0xFF8040 becomes 0x7C00 | 0x200 | 0x8 = 0x7E08.
  if (depth == 16) return (colour >> 9 & 0x7C00) | (colour >> 6 & 0x3E0) | (colour >> 3 & 0x1F);
  return colour & 0xFFFFFF;
}

// The typewriter's target on a render bitmap; Stroke draws the glyph through
// the stroke function.
template <class StrokeFn>
class BitmapTarget {
 public:
  BitmapTarget(RenderBitmap& bitmap, GdiTextBox& box, StrokeFn stroke) : bitmap_(bitmap), box_(box), stroke_(stroke) {}
  int32_t Notify(int32_t event, uint32_t code) { return box_.callback ? box_.callback(&box_, &bitmap_, event, code) : 0; }
  void ScrollUp(const Rect& area, int32_t pitch) {
    Rect r;
    if (pitch <= 0 || !IntersectRect(r, area, bitmap_.PixelBounds()) || pitch >= r.Height()) return;
    const size_t bytes = size_t(r.Width()) * size_t(bitmap_.Depth() / 8);
    // Going down from the top reads each row before it is overwritten. In 10 rows with a pitch of
    // 4, rows 0 to 5 take rows 4 to 9 and the last 4 keep their old pixels.
    for (int32_t y = r.top; y + pitch < r.bottom; ++y)
      std::memmove(bitmap_.PixelAddress(r.left, y), bitmap_.PixelAddress(r.left, y + pitch), bytes);
  }
  void Clear(const Rect& strip) { bitmap_.Fill(&strip, 0, 0); }
  void Stroke(int32_t x, int32_t y, const char* text, uint32_t colour) { stroke_(x, y, GlyphCode(text), colour); }
  void AddDirty(const Rect& rect) { bitmap_.AddDirty(&rect); }

 private:
  RenderBitmap& bitmap_;
  GdiTextBox& box_;
  StrokeFn stroke_;
};

template <class StrokeFn>
int TypeInto(RenderBitmap& bitmap, GdiTextBox& box, uint32_t code, StrokeFn stroke) {
  // Without pixels or a DC nothing is typed and the callback is not reached.
  if (!bitmap.HasPixels() || !bitmap.GetDC()) return 0;
  BitmapTarget<StrokeFn> target(bitmap, box, stroke);
  TypewriterSteps<BitmapTarget<StrokeFn>>(target, box.text).PutChar(code);
  bitmap.ReleaseDC();
  return 1;
}

bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

int RenderBitmap::PutChar(GdiTextBox& box, uint32_t code) {
  return TypeInto(*this, box, code, [&](int32_t x, int32_t y, uint32_t glyph_code, uint32_t colour) {
    plat::FontFace* face = box.Font() ? box.Font()->GetHandle(0) : nullptr;
    // Without a face only the drawing is dropped; TypeInto still returns 1.
    if (!face) return;
    const plat::GlyphBitmap& g = face->Glyph(glyph_code);
    // g.top counts up from the baseline: with y 100, ascent 14 and g.top 12, the first glyph row
    // is 102.
    const int32_t left = x + g.left, top = y + face->Metrics().ascent - g.top;
    const uint32_t value = NativeColour(Depth(), colour);
    const size_t bytes = size_t(Depth() / 8);
    for (int32_t gy = 0; gy < g.height; ++gy)
      for (int32_t gx = 0; gx < g.width; ++gx)
        if (g.Ink(gx, gy) && Inside(PixelBounds(), left + gx, top + gy))
          std::memcpy(PixelAddress(left + gx, top + gy), &value, bytes);
  });
}

int RenderBitmap32::PutChar(GdiTextBox& box, uint32_t code) {
  return (box.text.style & kStyleAntiAlias) ? PutCharAA(box, code) : RenderBitmap::PutChar(box, code);
}

int RenderBitmap32::PutCharAA(GdiTextBox& box, uint32_t code) {
  return TypeInto(*this, box, code, [&](int32_t x, int32_t y, uint32_t glyph_code, uint32_t colour) {
    DrawGlyphGray(box, glyph_code, x, y, colour);
  });
}

void RenderBitmap32::DrawGlyphGray(GdiTextBox& box, uint32_t code, int32_t x, int32_t y, uint32_t colour) {
  GdiFont* font = box.Font();
  plat::FontFace* face = font ? font->GetHandle(0) : nullptr;
  if (!face) return;
  const plat::GrayGlyph g = face->RenderGray(code);
  // A glyph larger than the glyph buffer is not drawn; the buffer's grey
  // rows are padded to four bytes.
  if (g.width <= 0 || g.height <= 0 || (uint64_t(g.width) + 3) / 4 * 4 * uint64_t(g.height) > kGlyphBufferSize) return;
  uint8_t* levels = GlyphBuffer();
  // The rows are copied unpadded, so the loop below must step by g.width and not by the padded
  // width.
  std::memcpy(levels, g.levels.data(), size_t(g.width) * size_t(g.height));

  const int32_t font_height = std::abs(font->log_font.height);
  // The height may be negative, hence the abs: for -24, a one-byte code gets a cell of 12 and a
  // two-byte code one of 24. A glyph 6 wide in the cell of 12 starts 3 to the right of x.
  const int32_t cell = code < 0x100 ? font_height / 2 : font_height;
  const bool left_aligned = code == 0x8141 || code == 0x8142 || code == 0x814A || code == 0x814B;
  // Signed: a glyph wider than its cell starts left of it.
  const int32_t offset = left_aligned ? 0 : (cell - g.width) / 2;
  const int32_t left = x + offset, top = y + face->Metrics().ascent - g.top;
  const uint32_t C[3] = {colour & 255, colour >> 8 & 255, colour >> 16 & 255};
  for (int32_t gy = 0; gy < g.height; ++gy)
    for (int32_t gx = 0; gx < g.width; ++gx) {
      const uint32_t level = levels[gy * g.width + gx];
      // Level 0 has to be skipped here, since the formula below would give it an alpha of 28 and
      // tint the whole glyph box.
      if (level == 0 || !Inside(PixelBounds(), left + gx, top + gy)) continue;
      // Level 1 gives 32, and from level 57 on (4 * 57 + 28 = 256) the cap makes the pixel fully
      // opaque.
      const uint32_t a = std::min(255u, 4 * level + 28);
      uint8_t* p = PixelAddress(left + gx, top + gy);
      for (int ch = 0; ch < 3; ++ch) p[ch] = uint8_t((p[ch] * (255 - a) + C[ch] * a) / 255);
      // The fourth byte holds transparency, so it is inverted to opacity, blended towards 255 and
      // inverted back. With a = 128, a byte of 255 becomes 127, while a byte of 0 stays 0.
      const uint32_t o = 255 - p[3];
      p[3] = uint8_t(255 - ((255 - a) * o + a * 255) / 255);
    }
  const Rect changed{left, top, left + g.width, top + g.height};
  AddDirty(&changed);
}

}  // namespace scr
