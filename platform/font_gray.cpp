// Grey glyphs from faces that render monochrome only: ink becomes full cover.
#include "platform/font.h"

namespace plat {

GrayGlyph FontFace::RenderGray(uint32_t code) {
  const GlyphBitmap& mono = Glyph(code);
  GrayGlyph g;
  g.left = mono.left;
  g.top = mono.top;
  g.width = mono.width;
  g.height = mono.height;
  g.advance = mono.advance;
  g.levels.assign(size_t(g.width) * size_t(g.height), 0);
  for (int32_t y = 0; y < g.height; ++y)
    for (int32_t x = 0; x < g.width; ++x)
      if (mono.Ink(x, y)) g.levels[size_t(y) * size_t(g.width) + size_t(x)] = kGrayFull;
  return g;
}

}  // namespace plat
