// Text measuring and monochrome drawing over the glyphs of a face.
#include "platform/font_text.h"

#include <algorithm>
#include <cstring>

#include "platform/text_encoding.h"

namespace plat {

uint32_t NextCp932Char(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (IsCp932LeadByte(lead) && pos < text.size())
    return uint32_t(lead) << 8 | static_cast<unsigned char>(text[pos++]);
  return lead;
}

TextExtent MeasureText(FontFace& face, std::string_view text) {
  const FontMetrics m = face.Metrics();
  TextExtent extent{0, m.ascent + m.descent};
  for (size_t pos = 0; pos < text.size();) extent.cx += face.Glyph(NextCp932Char(text, pos)).advance;
  return extent;
}

void DrawText(FontFace& face, std::string_view text, int32_t x, int32_t y, uint8_t ink,
              const InkTarget& target, const InkRect& opaque) {
  const InkRect box{std::max(opaque.left, 0), std::max(opaque.top, 0), std::min(opaque.right, target.width),
                    std::min(opaque.bottom, target.height)};
  if (box.left >= box.right || box.top >= box.bottom) return;
  for (int32_t row = box.top; row < box.bottom; ++row)
    std::memset(target.top_row + row * target.row_step + box.left, 0, size_t(box.right - box.left));

  const int32_t baseline = y + face.Metrics().ascent;
  int32_t pen = x;
  for (size_t pos = 0; pos < text.size();) {
    const GlyphBitmap& g = face.Glyph(NextCp932Char(text, pos));
    const int32_t gx = pen + g.left, gy = baseline - g.top;
    pen += g.advance;
    const int32_t x0 = std::max(gx, box.left), x1 = std::min(gx + g.width, box.right);
    const int32_t y0 = std::max(gy, box.top), y1 = std::min(gy + g.height, box.bottom);
    for (int32_t ty = y0; ty < y1; ++ty) {
      uint8_t* out = target.top_row + ty * target.row_step;
      for (int32_t tx = x0; tx < x1; ++tx)
        if (g.Ink(tx - gx, ty - gy)) out[tx] = ink;
    }
  }
}

}  // namespace plat
