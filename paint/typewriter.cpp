// The character typewriter: wrap, scroll, styled strokes and the changed rect.
#include "paint/typewriter.h"

#include <algorithm>

#include "dib/dib_image.h"
#include "dib/dib_scroll.h"

namespace {

// Puts one character into an image: the cursor is wrapped and the area scrolled if needed, the
// strokes are laid down in layers, and the touched pixels join the caller's dirty rect. The cursor
// is relative to the area and carries over between calls. The callback's answer counts at two
// events: 1 before the character drops it, and nonzero at a scroll leaves the pixels unmoved.
// Without a callback the answer is 0.
int32_t Notify(TypewriterState& state, int32_t event, DibImage& image, uint32_t code) {
  return state.callback ? state.callback(&state, event, &image, code) : 0;
}

void AddDirty(Rect& dirty, const Rect& rect, const DibImage& image) {
  Rect joined;
  UnionRect(joined, dirty, rect);
  IntersectRect(dirty, joined, image.Bounds());
}

void Scroll(DibImage& image, TypewriterState& state, Rect& dirty) {
  const Rect& area = state.area;
  if (Notify(state, kTypeScroll, image, 0) == 0) ScrollImageUp(image, area, state.line_pitch);
  // The cursor moves back and the strip is cleared even when the callback has suppressed the pixel
  // move.
  state.cursor_y -= state.line_pitch;
  // The cleared strip stays inside the area even when the pitch exceeds it.
  const Rect strip{area.left, std::max(area.top, area.bottom - state.line_pitch), area.right, area.bottom};
  image.Fill(&strip, 0);
  AddDirty(dirty, area, image);
}

// Later strokes cover earlier ones, so the order is shadow, outline, text.
void DrawStrokes(DibImage& image, const TypewriterState& s, int32_t x0, int32_t y0, const char* text) {
  const bool bold = s.style & kStyleBold;
  const bool outline = s.style & (kStyleOutline | kStyleHollow);
  auto stroke = [&](int32_t x, int32_t y, uint32_t color) { image.DrawTextColor(x, y, nullptr, text, color); };
  if (s.style & kStyleShadow) {
    stroke(x0 + 1, y0 + 1, s.shadow_color);
    if (outline) {
      // The outline's ring moved by (1, 1); its centre was drawn just above.
      for (int32_t dy = 0; dy < 3; ++dy)
        for (int32_t dx = 0; dx < 3; ++dx)
          if (dx != 1 || dy != 1) stroke(x0 + dx, y0 + dy, s.shadow_color);
      if (bold)
        for (int32_t dy = 0; dy < 3; ++dy) stroke(x0 + 3, y0 + dy, s.shadow_color);
    } else if (bold) {
      stroke(x0 + 2, y0 + 1, s.shadow_color);
    }
  }
  if (outline) {
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) stroke(x0 + dx, y0 + dy, s.outline_color);
    // Bold text has a second stroke at x0 + 1, so the ring needs one more column on its right.
    if (bold)
      for (int32_t dy = -1; dy <= 1; ++dy) stroke(x0 + 2, y0 + dy, s.outline_color);
  }
  if (!(s.style & kStyleHollow)) {
    stroke(x0, y0, s.text_color);
    if (bold) stroke(x0 + 1, y0, s.text_color);
  }
}

}  // namespace

int TypewriterPutChar(DibImage& image, TypewriterState& state, uint32_t code, Rect& dirty) {
  if (Notify(state, kTypeBefore, image, code) == 1) return 1;
  const bool wide = code >= 0x100;
  // Fixed widths, whatever the character size.
  if (code != '\n' && state.cursor_x + (wide ? 16 : 8) > state.area.Width()) {
    state.cursor_x = 0;
    state.cursor_y += state.line_pitch;
    Notify(state, kTypeWrapped, image, code);
  }
  // Tested before the newline is handled, so a newline on the last line scrolls only when the next
  // character comes.
  if (state.cursor_y >= state.area.Height()) Scroll(image, state, dirty);
  if (code == '\n') {
    state.cursor_x = 0;
    state.cursor_y += state.line_pitch;
    Notify(state, kTypeNewLine, image, code);
    return 1;
  }

  const int32_t x0 = state.area.left + state.cursor_x;
  const int32_t y0 = state.area.top + state.cursor_y;
  const char text[3] = {wide ? char(code >> 8) : char(code), wide ? char(code & 0xFF) : '\0', '\0'};
  DrawStrokes(image, state, x0, y0, text);
  state.cursor_x += wide ? state.char_size : state.char_size / 2;

  const bool shadow = state.style & kStyleShadow;
  // Size 16 and pitch 20 with bold and shadow give 18 x 21; an outline adds a pixel on each side,
  // 20 x 23.
  const int32_t w = state.char_size + (state.style & kStyleBold ? 1 : 0) + (shadow ? 1 : 0);
  const int32_t h = state.line_pitch + (shadow ? 1 : 0);
  const Rect changed = (state.style & (kStyleOutline | kStyleHollow))
                           ? Rect{x0 - 1, y0 - 1, x0 - 1 + w + 2, y0 - 1 + h + 2}
                           : Rect{x0, y0, x0 + w, y0 + h};
  AddDirty(dirty, changed, image);
  Notify(state, kTypeDrawn, image, code);
  return 1;
}
