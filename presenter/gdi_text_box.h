// A text box on a render bitmap: two fonts (the second, when set, is used)
// and the typewriter's words, with a callback that receives the render bitmap.
#pragma once
#include <cstdint>

#include "text/typewriter.h"

class GdiFont;

namespace scr {

class RenderBitmap;
struct GdiTextBox;

// Anti-aliased strokes on 32-bit render bitmaps (with the typewriter's bits).
constexpr uint32_t kStyleAntiAlias = 0x8000;

// Events and answers as the typewriter's callback.
using GdiTextBoxCallback = int32_t (*)(GdiTextBox* box, RenderBitmap* bitmap, int32_t event, uint32_t code);

struct GdiTextBox {
  GdiFont* font = nullptr;
  GdiFont* alt_font = nullptr;
  TypewriterState text;  // area, cursor, colours, style, size, pitch (its image callback is not called)
  GdiTextBoxCallback callback = nullptr;

  GdiFont* Font() const { return alt_font ? alt_font : font; }
};

}  // namespace scr
