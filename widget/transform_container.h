// A transform node with children: it composes its placement into the current
// matrix while its children paint, and gives them its matrix and parts.
#pragma once
#include "widget/container.h"
#include "widget/transform_node.h"

class TransformContainer : public TransformNode, public Container {
 public:
  explicit TransformContainer(intptr_t user = 0);

  void GetBoundingRect(Rect& rect) override;
  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;
  void Update() override;
  void Paint(DrawContext* context) override;

  int16_t Width() const { return width_; }
  int16_t Height() const { return height_; }
  void SetSize(int16_t width, int16_t height) {
    width_ = width;
    height_ = height;
  }

 private:
  int32_t HitTest(Point* point, int32_t* hit);

  int16_t width_ = 0;
  int16_t height_ = 0;
};
