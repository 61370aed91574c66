// Scenario text typed with the box font: the first bytes choose the area,
// size, pitch and style, the rest is the text (with the hero's names taken
// from it too), built into a glyph list and typed into a small image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dib/dib_image.h"
#include "dib/gdi_font.h"
#include "paint/glyph_list.h"
#include "paint/typewriter.h"
#include "platform/font_fake.h"

namespace {

std::string g_name;
const char* Name(int) { return g_name.c_str(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  static plat::FakeFontBackend fake;
  static GdiFont font("x", -12);
  DibImage image(32);
  if (!image.Create(64, -48)) return 0;
  image.SetFont(&font);
  image.SetAntiAlias(data[0] & 1);

  TypewriterState s;
  s.area = {int8_t(data[1]) / 4, int8_t(data[2]) / 4, 64 + int8_t(data[3]) / 4, 48 + int8_t(data[4]) / 4};
  s.char_size = 12;
  s.line_pitch = data[5] % 40;
  s.style = data[6] & 0xF;
  s.cursor_x = int8_t(data[7]);

  const std::string text(reinterpret_cast<const char*>(data + 8), size - 8);
  g_name = text.substr(0, 80);
  SetHeroNameSource(Name);
  static GlyphCode list[kGlyphListSize];
  GlyphCode* end = BuildGlyphList(list, text.c_str());
  if (end > list + kGlyphListSize || end[-1].kind != kGlyphEnd) __builtin_trap();
  Rect dirty{};
  for (const GlyphCode* g = list; g->kind != kGlyphEnd; ++g) TypewriterPutChar(image, s, uint32_t(g->value), dirty);
  Rect bounded;
  if (dirty.left < dirty.right && (!IntersectRect(bounded, dirty, image.Bounds()) || !(bounded == dirty)))
    __builtin_trap();
  return 0;
}
