// A leaf view that shows a rectangle of a picture it does not own.
#pragma once
#include "paint/image_node.h"
#include "widget/view_base.h"

class ImageView : public ViewBase {
 public:
  // The image must outlive the view; rect NULL shows all of it.
  ImageView(const DibImage* image, const Rect* rect);

  ImageNode& GetImageNode() { return node_; }

 private:
  ImageNode node_;
};
