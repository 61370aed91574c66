// Leaf view behaviour shared by image and canvas views.
#include "widget/view_base.h"

#include "paint/paint_node.h"
#include "widget/view_messages.h"

// Keeps a leaf view's paint node in step with its position, visibility and z, and on attachment
// offers that node to the parent view.
ViewBase::ViewBase(PaintNode& paint) : paint_(paint) {}

void ViewBase::SetPosInt(Point p) { SetPos(static_cast<float>(p.x), static_cast<float>(p.y)); }

void ViewBase::SetPos(float x, float y) {
  TransformNode::SetPos(x, y);
  paint_.SetPos(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void ViewBase::SetFlags(uint16_t mask, int on) {
  // The comparison is exact: a mask of 0x5, shown plus focused, reaches Node::SetFlags but leaves
  // the paint node alone.
  if (mask == kNodeShown) paint_.SetVisible(on != 0);
  Node::SetFlags(mask, on);
}

int32_t ViewBase::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  if (message == kMsgAttached) {
    LinkPaintNodeToParent(*this, paint_);
    return 1;
  }
  if (message == kMsgSetPaintZ) {
    paint_.SetZ(static_cast<int32_t>(a));
    return 1;
  }
  return TransformNode::OnMessage(message, a, b);
}
