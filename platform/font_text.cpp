// Text measuring and monochrome drawing over the glyphs of a face.
#include "platform/font_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/text_encoding.h"

namespace plat {
namespace {

// Eight glyph bits, most significant first, as eight bytes of 0xFF or 0 in
// memory order.
constexpr std::array<uint64_t, 256> SpreadBits() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int bit = 0; bit < 8; ++bit)
      if (b & (0x80 >> bit)) table[b] |= uint64_t{0xFF} << (8 * bit);
  return table;
}
constexpr std::array<uint64_t, 256> kSpreadBits = SpreadBits();

}  // namespace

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

  // Inked pixels are ORed in: the box is cleared and every ink is the same.
  const uint64_t ink_bytes = ink * 0x0101010101010101ull;
  const int32_t baseline = y + face.Metrics().ascent;
  int32_t pen = x;
  for (size_t pos = 0; pos < text.size();) {
    const GlyphBitmap& g = face.Glyph(NextCp932Char(text, pos));
    const int32_t gx = pen + g.left, gy = baseline - g.top;
    pen += g.advance;
    const int32_t x0 = std::max(gx, box.left), x1 = std::min(gx + g.width, box.right);
    const int32_t y0 = std::max(gy, box.top), y1 = std::min(gy + g.height, box.bottom);
    // Whole rows of bits fit inside the box: eight pixels per glyph byte.
    const bool whole_bytes = gx >= box.left && gx + 8 * g.pitch <= box.right;
    for (int32_t ty = y0; ty < y1; ++ty) {
      uint8_t* out = target.top_row + ty * target.row_step;
      if (whole_bytes) {
        const uint8_t* bits = &g.bits[size_t(ty - gy) * g.pitch];
        for (int32_t i = 0; i < g.pitch; ++i) {
          if (!bits[i]) continue;
          uint64_t pixels;
          std::memcpy(&pixels, out + gx + 8 * i, 8);
          pixels |= kSpreadBits[bits[i]] & ink_bytes;
          std::memcpy(out + gx + 8 * i, &pixels, 8);
        }
        continue;
      }
      for (int32_t tx = x0; tx < x1; ++tx)
        if (g.Ink(tx - gx, ty - gy)) out[tx] = ink;
    }
  }
}

}  // namespace plat
