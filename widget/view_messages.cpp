// Paint-node linking and z numbering of views.
#include "widget/view_messages.h"

#include "paint/paint_node.h"

// Carries a newly attached view's paint node up to its parent, which adopts it and then renumbers
// its children, so z follows child order.
void LinkPaintNodeToParent(Node& view, PaintNode& paint) {
  if (Container* parent = view.Parent()) parent->OnMessage(kMsgAdoptPaintNode, reinterpret_cast<intptr_t>(&paint), 0);
}

void DeleteChildViews(Container& view) {
  while (Node* child = view.LastChild()) delete child;  // each leaves the ring as it goes
}

void RenumberChildViews(Container& view) {
  intptr_t index = 0;
  // The index advances even past a child that ignores the message: three children are sent 0, 1
  // and 2.
  for (Node* child = view.FirstChild(); child; child = child->NextSibling())
    child->OnMessage(kMsgSetPaintZ, index++, 0);
}

bool HandleContainerViewMessage(Container& view, PaintNode& own, int32_t message, intptr_t a, int32_t& result) {
  switch (message) {
    case kMsgAdoptPaintNode:
      // A zero pointer adopts nothing, yet the children are still renumbered.
      if (a) reinterpret_cast<PaintNode*>(a)->SetParent(&own);
      RenumberChildViews(view);
      result = 1;
      return true;
    case kMsgSetPaintZ:
      own.SetZ(static_cast<int32_t>(a));
      result = 1;
      return true;
    case kMsgRenumber:
      RenumberChildViews(view);
      result = 1;
      return true;
    default:
      // Leaves result unset, so callers must check the return value first.
      return false;
  }
}
