// The character typewriter: puts one character at a time into a text area of
// a 32-bit image, wrapping, scrolling and drawing the styled strokes.
#pragma once
#include <cstdint>

#include "base/rect.h"

class DibImage;
struct TypewriterState;

enum TypewriterStyle : uint32_t {
  kStyleBold = 0x1,
  kStyleShadow = 0x2,
  kStyleOutline = 0x4,
  kStyleHollow = 0x8,  // no body; drawn with the outline strokes
};

// Events: 0 before the character (1 skips it), 1 after drawing, 2 after a
// wrap, 3 after a newline, 4 before a scroll (non-zero keeps the pixels).
enum TypewriterEvent : int32_t {
  kTypeBefore = 0,
  kTypeDrawn = 1,
  kTypeWrapped = 2,
  kTypeNewLine = 3,
  kTypeScroll = 4,
};
using TypewriterCallback = int32_t (*)(TypewriterState* state, int32_t event, DibImage* image, uint32_t code);

struct TypewriterState {
  Rect area;  // inside the image
  int32_t cursor_x = 0, cursor_y = 0;  // relative to the area's top-left
  uint32_t text_color = 0xFFFFFFFF;
  uint32_t shadow_color = 0xFF000000;
  uint32_t outline_color = 0xFF000000;
  uint32_t style = 0;
  int32_t char_size = 16;   // full width of a double-byte character, and the font height
  int32_t line_pitch = 16;
  int32_t spare[2] = {0, 0};  // the text layer's
  TypewriterCallback callback = nullptr;

  void Init() { *this = TypewriterState{}; }
};

// code: lead * 256 + trail for a double-byte character, a single byte, or '\n'.
// dirty accumulates the changed area (the caller starts it empty). Returns 1.
int TypewriterPutChar(DibImage& image, TypewriterState& state, uint32_t code, Rect& dirty);
