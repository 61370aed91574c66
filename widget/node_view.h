// A container view: its paint node groups the children's paint nodes without
// clipping them.
#pragma once
#include "paint/paint_node.h"
#include "widget/transform_container.h"

class NodeView : public TransformContainer {
 public:
  NodeView();
  // Destroys the child views first, then the paint node, so nothing is freed twice.
  ~NodeView() override;

  void SetPosInt(Point p) override;
  void SetPos(float x, float y) override;
  void SetFlags(uint16_t mask, int on) override;
  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;

  PaintNode& GetPaintNode() { return paint_; }

 private:
  PaintNode paint_;
};
