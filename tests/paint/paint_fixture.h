// Test helpers of the paint tree: a sink that records rects, a node that
// fills its area with one colour by hand (independent of the pixel
// operations), and pixel reads.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "dib/dib_image.h"
#include "paint/paint_node.h"

class RecordingSink : public DirtySink {
 public:
  void SetDirty(const Rect& rect) override { rects.push_back(rect); }
  std::vector<Rect> rects;
};

class SolidNode : public PaintNode {
 public:
  SolidNode(PaintNode* parent, Rect rect, uint32_t color) : PaintNode(parent), color_(color) { SetRect(&rect); }
  int DrawSelf(DibImage& image, const Rect& clip) override {
    ++draws;
    const Point& o = image.Origin();
    Rect area = clip;
    OffsetRect(area, o.x, o.y);
    Rect cut;
    if (!IntersectRect(cut, area, image.Clip())) return 1;
    for (int32_t y = cut.top; y < cut.bottom; ++y)
      for (int32_t x = cut.left; x < cut.right; ++x) std::memcpy(image.PixelAt(x, y), &color_, 4);
    return 1;
  }
  void Update() override { ++updates; }
  int draws = 0;
  int updates = 0;

 private:
  uint32_t color_;
};

inline uint32_t PixelOf(const DibImage& image, int32_t x, int32_t y) {
  uint32_t v;
  std::memcpy(&v, image.PixelAt(x, y), 4);
  return v;
}
