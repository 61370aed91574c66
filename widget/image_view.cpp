// Image views.
#include "widget/image_view.h"

// Builds a view around an image node held as a member.
ImageView::ImageView(const DibImage* image, const Rect* rect) : ViewBase(node_), node_(nullptr, image, rect) {
  node_.SetOwnedByParent(false);
}
