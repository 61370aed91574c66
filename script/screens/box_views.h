// The two views of a yes/no or notice box on the main window view: a frame
// cut from the system picture and a text layer over it.
#pragma once
#include <cstdint>

#include "base/rect.h"
#include "script/screens/view_holder.h"
#include "text/text_layer.h"
#include "widget/image_view.h"

inline constexpr uint32_t kBoxTextWhite = 0xFFFFFFFF;
inline constexpr uint32_t kBoxTextRed = 0xFFFF0000;

struct BoxLayout {
  Rect frame_source;  // in the system picture
  Point frame_pos;
  Point text_pos;
  int32_t text_height;
};

struct BoxViews {
  ViewHolder<ImageView> frame;
  ViewHolder<TextLayer> text;
};

// Creates and attaches both views and prints line centred on the first line.
BoxViews OpenBox(const BoxLayout& layout, const char* line);
// Prints text at once at (x, y) of the layer in color.
void PrintBoxText(TextLayer& layer, int32_t x, int32_t y, const char* text, uint32_t color);
