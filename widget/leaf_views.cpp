// Image and canvas views.
#include "widget/canvas_view.h"
#include "widget/image_view.h"

// Builds the two leaf views, each around a paint node held as its own member.
ImageView::ImageView(const DibImage* image, const Rect* rect) : ViewBase(node_), node_(nullptr, image, rect) {
  node_.SetOwnedByParent(false);
}

CanvasView::CanvasView(int32_t width, int32_t height) : ViewBase(canvas_), canvas_(nullptr, 32) {
  canvas_.SetOwnedByParent(false);
  canvas_.Create(width, height);
}
