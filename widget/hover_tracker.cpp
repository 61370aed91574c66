// Hover tracking over a menu's rectangles.
#include "widget/hover_tracker.h"

#include "app/input.h"
#include "base/utilities.h"
#include "widget/transform_node.h"

// Turns the pointer position into a current choice and a one-update changed flag, remembering the
// last raw hit between calls. Reset's -2 equals no hit result, so the first update always
// registers.
void HoverTracker::Reset() {
  rawHit = -2;
  lastRawHit = -2;
  previous = -1;
  current = -1;
  changed = 0;
}

int32_t HoverTracker::Update(const Rect* rects, int32_t count, int32_t x, int32_t y, TransformNode* view) {
  return Update(rects, count, x, y, view, MouseMoved != 0);
}

int32_t HoverTracker::Update(const Rect* rects, int32_t count, int32_t x, int32_t y, TransformNode* view,
                             bool moved) {
  if (view) {
    Point p{x, y};
    view->ScreenToLocal(&p, 1);
    x = p.x;
    y = p.y;
  }
  changed = 0;
  int32_t hit = FindRectAt(rects, count, x, y);
  rawHit = hit;
  // With the pointer resting on 1, a menu's own choice of 3 stands; a move brings back 1.
  if (hit != -1 && (hit != lastRawHit || moved)) {
    previous = current;
    current = hit;
    changed = previous != hit ? 1 : 0;
    lastRawHit = hit;
  } else if (hit == -1 && lastRawHit != -1) {
    lastRawHit = -1;
    previous = current;
    current = -1;
    changed = 1;
  }
  return current;
}
