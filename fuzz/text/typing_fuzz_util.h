// The typing step both typing fuzz targets share: data[1..7] choose the area,
// pitch, style and start, the rest is the text (the hero's names taken from
// it too), built into a glyph list and typed into image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "dib/dib_image.h"
#include "text/glyph_list.h"
#include "text/typewriter.h"

inline std::string g_fuzz_hero_name;

// image is w x h pixels.
inline void TypeFuzzedText(DibImage& image, int32_t w, int32_t h, int32_t char_size, const uint8_t* data,
                           size_t size) {
  if (size < 8) return;
  TypewriterState s;
  s.area = {int8_t(data[1]) / 4, int8_t(data[2]) / 4, w + int8_t(data[3]) / 4, h + int8_t(data[4]) / 4};
  s.char_size = char_size;
  s.line_pitch = data[5] % 40;
  s.style = data[6] & 0xF;
  s.cursor_x = int8_t(data[7]);

  const std::string text(reinterpret_cast<const char*>(data + 8), size - 8);
  g_fuzz_hero_name = text.substr(0, 80);
  SetHeroNameSource([](int) { return g_fuzz_hero_name.c_str(); });
  static GlyphCode list[kGlyphListSize];
  GlyphCode* end = BuildGlyphList(list, text.c_str());
  if (end > list + kGlyphListSize || end[-1].kind != kGlyphEnd) __builtin_trap();
  Rect dirty{};
  for (const GlyphCode* g = list; g->kind != kGlyphEnd; ++g) TypewriterPutChar(image, s, uint32_t(g->value), dirty);
  Rect bounded;
  if (dirty.left < dirty.right && (!IntersectRect(bounded, dirty, image.Bounds()) || !(bounded == dirty)))
    __builtin_trap();
}
