// The typewriter's steps over any drawing target: the wrap at the area's
// right edge, the scroll past its bottom, the styled strokes and the changed
// rect. The target draws, scrolls, clears and reports events.
#pragma once
#include <algorithm>
#include <cstdint>

#include "base/rect.h"
#include "text/typewriter.h"

// Target provides:
//   int32_t Notify(int32_t event, uint32_t code);  // the state's callback
//   void ScrollUp(const Rect& area, int32_t pitch);
//   void Clear(const Rect& strip);
//   void Stroke(int32_t x, int32_t y, const char* text, uint32_t color);
//   void AddDirty(const Rect& rect);
template <class Target>
class TypewriterSteps {
 public:
  TypewriterSteps(Target& target, TypewriterState& state) : t_(target), s_(state) {}

  int PutChar(uint32_t code) {
    if (t_.Notify(kTypeBefore, code) == 1) return 1;
    const bool wide = code >= 0x100;
    // Fixed widths, whatever the character size.
    if (code != '\n' && s_.cursor_x + (wide ? 16 : 8) > s_.area.Width()) {
      s_.cursor_x = 0;
      s_.cursor_y += s_.line_pitch;
      t_.Notify(kTypeWrapped, code);
    }
    if (s_.cursor_y >= s_.area.Height()) Scroll();
    if (code == '\n') {
      s_.cursor_x = 0;
      s_.cursor_y += s_.line_pitch;
      t_.Notify(kTypeNewLine, code);
      return 1;
    }
    const int32_t x0 = s_.area.left + s_.cursor_x;
    const int32_t y0 = s_.area.top + s_.cursor_y;
    const char text[3] = {wide ? char(code >> 8) : char(code), wide ? char(code & 0xFF) : '\0', '\0'};
    DrawStrokes(x0, y0, text);
    s_.cursor_x += wide ? s_.char_size : s_.char_size / 2;

    const bool shadow = s_.style & kStyleShadow;
    const int32_t w = s_.char_size + (s_.style & kStyleBold ? 1 : 0) + (shadow ? 1 : 0);
    const int32_t h = s_.line_pitch + (shadow ? 1 : 0);
    const Rect changed = (s_.style & (kStyleOutline | kStyleHollow)) ? Rect{x0 - 1, y0 - 1, x0 - 1 + w + 2, y0 - 1 + h + 2}
                                                                      : Rect{x0, y0, x0 + w, y0 + h};
    t_.AddDirty(changed);
    t_.Notify(kTypeDrawn, code);
    return 1;
  }

 private:
  void Scroll() {
    const Rect& area = s_.area;
    if (t_.Notify(kTypeScroll, 0) == 0) t_.ScrollUp(area, s_.line_pitch);
    s_.cursor_y -= s_.line_pitch;
    // The cleared strip stays inside the area even when the pitch exceeds it.
    t_.Clear(Rect{area.left, std::max(area.top, area.bottom - s_.line_pitch), area.right, area.bottom});
    t_.AddDirty(area);
  }

  void DrawStrokes(int32_t x0, int32_t y0, const char* text) {
    const bool bold = s_.style & kStyleBold;
    const bool outline = s_.style & (kStyleOutline | kStyleHollow);
    auto stroke = [&](int32_t x, int32_t y, uint32_t color) { t_.Stroke(x, y, text, color); };
    if (s_.style & kStyleShadow) {
      stroke(x0 + 1, y0 + 1, s_.shadow_color);
      if (outline) {
        for (int32_t dy = 0; dy < 3; ++dy)
          for (int32_t dx = 0; dx < 3; ++dx)
            if (dx != 1 || dy != 1) stroke(x0 + dx, y0 + dy, s_.shadow_color);
        if (bold)
          for (int32_t dy = 0; dy < 3; ++dy) stroke(x0 + 3, y0 + dy, s_.shadow_color);
      } else if (bold) {
        stroke(x0 + 2, y0 + 1, s_.shadow_color);
      }
    }
    if (outline) {
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
          if (dx != 0 || dy != 0) stroke(x0 + dx, y0 + dy, s_.outline_color);
      if (bold)
        for (int32_t dy = -1; dy <= 1; ++dy) stroke(x0 + 2, y0 + dy, s_.outline_color);
    }
    if (!(s_.style & kStyleHollow)) {
      stroke(x0, y0, s_.text_color);
      if (bold) stroke(x0 + 1, y0, s_.text_color);
    }
  }

  Target& t_;
  TypewriterState& s_;
};
