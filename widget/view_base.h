// The transform node under the leaf views: it moves, shows and orders the
// view's paint node with the view, and links it under the parent view's.
#pragma once
#include "widget/transform_node.h"

class PaintNode;

class ViewBase : public TransformNode {
 public:
  // paint is the derived view's own paint node; it is not used before the
  // derived view is built.
  explicit ViewBase(PaintNode& paint);

  void SetPosInt(Point p) override;
  // Stores the floats; the paint node takes them truncated toward zero.
  void SetPos(float x, float y) override;
  void SetFlags(uint16_t mask, int on) override;
  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;

 private:
  PaintNode& paint_;
};
