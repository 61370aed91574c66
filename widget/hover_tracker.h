// Which of a menu's rectangles the mouse pointer is over, and whether that
// choice changed in this frame. A choice the menu sets itself holds until the
// mouse moves.
#pragma once
#include <cstdint>

#include "base/rect.h"

class TransformNode;

class HoverTracker {
 public:
  HoverTracker() { Reset(); }
  void Reset();

  // (x, y) in screen coordinates, converted to the view's when one is given.
  // Reads the input's mouse-moved word. Returns the current choice.
  int32_t Update(const Rect* rects, int32_t count, int32_t x, int32_t y, TransformNode* view);
  // The same with the moved word given.
  int32_t Update(const Rect* rects, int32_t count, int32_t x, int32_t y, TransformNode* view, bool moved);

  int32_t rawHit;
  int32_t lastRawHit;  // the raw hit that last changed the choice
  int32_t previous;
  int32_t current;  // -1 for none; the menu may set it
  int32_t changed;
};
