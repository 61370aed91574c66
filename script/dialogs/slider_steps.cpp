// Trackbar steps of the settings dialogs.
#include "script/dialogs/slider_steps.h"

#include <algorithm>

using plat::SliderStep;

// Turns one trackbar step into a new value held at the ends of its range; a None step returns the
// value unchanged. The colour slider runs inverted, so up steps raise its value and thumb position
// 55 gives 200, while up steps on the volume slider lower it.
int32_t ColourSliderStep(int32_t v, SliderStep step, int32_t thumb) {
  switch (step) {
    case SliderStep::LineUp: return std::min(v + 1, 255);
    case SliderStep::LineDown: return std::max(v - 1, 0);
    // From 239 a page still adds the full 16 and lands on 255.
    case SliderStep::PageUp: return v >= 240 ? 255 : v + 16;
    case SliderStep::PageDown: return v < 16 ? 0 : v - 16;
    case SliderStep::Thumb: return 255 - std::clamp(thumb, 0, 255);
    case SliderStep::Top: return 255;
    case SliderStep::Bottom: return 0;
    case SliderStep::None: break;
  }
  return v;
}

int32_t VolumeSliderStep(int32_t v, SliderStep step, int32_t thumb) {
  switch (step) {
    case SliderStep::LineUp: return std::max(v - 1, 0);
    case SliderStep::LineDown: return std::min(v + 1, 100);
    case SliderStep::PageUp: return v < 10 ? 0 : v - 10;
    case SliderStep::PageDown: return v > 90 ? 100 : v + 10;
    case SliderStep::Thumb: return std::clamp(thumb, 0, 100);
    case SliderStep::Top: return 0;
    case SliderStep::Bottom: return 100;
    case SliderStep::None: break;
  }
  return v;
}
