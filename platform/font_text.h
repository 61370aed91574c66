// Measuring and drawing CP932 text with a font face into 8-bit coverage
// buffers: the text services the DIB images build on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/font.h"

namespace plat {

// The character at pos as a glyph code (lead * 256 + trail, or one byte); pos
// moves past it. A lead byte without a trail byte stands alone.
uint32_t NextCp932Char(std::string_view text, size_t& pos);

struct TextExtent {
  int32_t cx = 0;  // sum of the advances, no kerning
  int32_t cy = 0;  // ascent + descent
};
TextExtent MeasureText(FontFace& face, std::string_view text);

// An 8-bit buffer; row_step may be negative (bottom-up pictures).
struct InkTarget {
  uint8_t* top_row = nullptr;
  ptrdiff_t row_step = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct InkRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Fills the opaque rect with 0, then sets every inked pixel of the text inside
// it to ink. The text's cell starts at (x, y); the baseline is at y + ascent.
// Everything is cut to the target.
void DrawText(FontFace& face, std::string_view text, int32_t x, int32_t y, uint8_t ink,
              const InkTarget& target, const InkRect& opaque);

}  // namespace plat
