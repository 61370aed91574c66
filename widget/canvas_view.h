// A leaf view over a 32-bit picture of its own to draw on.
#pragma once
#include "paint/image_node.h"
#include "widget/view_base.h"

class CanvasView : public ViewBase {
 public:
  CanvasView(int32_t width, int32_t height);

  CanvasNode& GetCanvasNode() { return canvas_; }
  DibImage& Canvas() { return canvas_.Canvas(); }

 private:
  CanvasNode canvas_;
};
