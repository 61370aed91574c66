// Scrolling a rectangle of a DibImage in place, as text areas scroll.
#pragma once
#include <cstdint>

#include "base/rect.h"

class DibImage;

// Moves the pixels of area (cut to the image) up by dy rows; rows that would
// come from below the area are left as they were.
void ScrollImageUp(DibImage& image, const Rect& area, int32_t dy);
