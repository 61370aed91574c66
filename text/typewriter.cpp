// The character typewriter on 32-bit images.
#include "text/typewriter.h"

#include "dib/dib_image.h"
#include "dib/dib_scroll.h"
#include "text/typewriter_steps.h"

namespace {

// Adapts a 32-bit image to the target TypewriterSteps draws on, so wrapping, scrolling and stroke
// order stay in the template. TypewriterPutChar builds both anew for each character; they hold
// only references, so the cursor and dirty rect persist with the caller.
class ImageTarget {
 public:
  ImageTarget(DibImage& image, TypewriterState& state, Rect& dirty) : image_(image), state_(state), dirty_(dirty) {}
  int32_t Notify(int32_t event, uint32_t code) {
    return state_.callback ? state_.callback(&state_, event, &image_, code) : 0;
  }
  void ScrollUp(const Rect& area, int32_t pitch) { ScrollImageUp(image_, area, pitch); }
  void Clear(const Rect& strip) { image_.Fill(&strip, 0); }
  void Stroke(int32_t x, int32_t y, const char* text, uint32_t color) {
    image_.DrawTextColor(x, y, nullptr, text, color);
  }
  void AddDirty(const Rect& rect) {
    // Clipped because an outline at x0 = 0 reports a rect starting at -1.
    Rect joined;
    UnionRect(joined, dirty_, rect);
    IntersectRect(dirty_, joined, image_.Bounds());
  }

 private:
  DibImage& image_;
  TypewriterState& state_;
  Rect& dirty_;
};

}  // namespace

int TypewriterPutChar(DibImage& image, TypewriterState& state, uint32_t code, Rect& dirty) {
  ImageTarget target(image, state, dirty);
  return TypewriterSteps<ImageTarget>(target, state).PutChar(code);
}
