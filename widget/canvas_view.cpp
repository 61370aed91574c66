// Canvas views.
#include "widget/canvas_view.h"

// Builds a view around a 32-bit canvas node held as a member.
CanvasView::CanvasView(int32_t width, int32_t height) : ViewBase(canvas_), canvas_(nullptr, 32) {
  canvas_.SetOwnedByParent(false);
  canvas_.Create(width, height);
}
