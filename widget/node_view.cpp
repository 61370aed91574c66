// Container views.
#include "widget/node_view.h"

#include "widget/view_messages.h"

// Keeps a container view and its paint node in step: position and visibility are passed on to
// paint_, and the attached message links it to the parent's paint side.
NodeView::NodeView() {
  paint_.SetOwnedByParent(false);
  paint_.SetClipChildren(0);
}

NodeView::~NodeView() { DeleteChildViews(*this); }

void NodeView::SetPosInt(Point p) { SetPos(static_cast<float>(p.x), static_cast<float>(p.y)); }

void NodeView::SetPos(float x, float y) {
  TransformNode::SetPos(x, y);
  // The paint node takes whole numbers: 10.7 becomes 10 and -10.7 becomes -10.
  paint_.SetPos(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void NodeView::SetFlags(uint16_t mask, int on) {
  // Show and Hide pass exactly this mask; a combined mask changes the flags alone.
  if (mask == kNodeShown) paint_.SetVisible(on != 0);
  Node::SetFlags(mask, on);
}

int32_t NodeView::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  if (message == kMsgAttached) {
    LinkPaintNodeToParent(*this, paint_);
    return 1;
  }
  int32_t result;
  if (HandleContainerViewMessage(*this, paint_, message, a, result)) return result;
  return TransformContainer::OnMessage(message, a, b);
}
