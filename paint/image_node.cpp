// Image and canvas nodes.
#include "paint/image_node.h"

ImageNode::ImageNode(PaintNode* parent, const DibImage* image, const Rect* rect) : PaintNode(parent) {
  // Construction runs this class's SetImage; a canvas node applies its own afterwards.
  ImageNode::SetImage(image, rect);
}

const DibImage* ImageNode::SetImage(const DibImage* image, const Rect* rect) {
  const DibImage* old = image_;
  image_ = image;
  SetRect(rect);
  return old;
}

void ImageNode::SetRect(const Rect* rect) {
  Rect whole;
  if (!rect && image_ && image_->HasPixels()) {
    whole = Rect{0, 0, image_->Width(), image_->Height()};
    rect = &whole;
  }
  PaintNode::SetRect(rect);
}

void ImageNode::SetDrawParams(const DrawParams* params, bool invalidate) {
  params_ = params ? *params : DrawParams{};
  if (invalidate) Invalidate(nullptr);
}

int ImageNode::DrawSelf(DibImage& image, const Rect& clip) {
  (void)clip;  // the draw pass has set the target's origin and clip
  if (image_ && image_->HasPixels()) image.Blt(&GetRect(), image_, &GetRect(), &params_);
  return 1;
}

void ImageNode::DrawAfterChildren(DibImage& image, const Rect& clip) { PaintNode::DrawAfterChildren(image, clip); }

PaintDrawing ImageNode::Drawing() const {
  // Blends, fills and copies that take each source pixel to the same place.
  constexpr DrawFlags kPixelwise =
      DRAW_BLENDMODE | DRAW_OPACITY | DRAW_DESTALPHA | DRAW_COLOR | DRAW_CHANNELMASK | DRAW_SRCALPHA | DRAW_FORCEBLEND;
  if (params_.flags & ~kPixelwise) return PaintDrawing::kUnknown;
  // A plain copy from a picture of 32 or 8 bits writes every pixel the source part holds.
  if (params_.flags || !image_ || !image_->HasPixels() || (image_->BitCount() != 32 && image_->BitCount() != 8))
    return PaintDrawing::kPixelsOnly;
  return RectHolds(image_->Bounds(), GetRect()) ? PaintDrawing::kCoversClip : PaintDrawing::kPixelsOnly;
}

CanvasNode::CanvasNode(PaintNode* parent, int bits_per_pixel) : ImageNode(parent), canvas_(bits_per_pixel) {}

int CanvasNode::Create(int32_t width, int32_t height) {
  if (!canvas_.Create(width, height)) return 0;
  SetImage(nullptr, nullptr);
  return 1;
}

const DibImage* CanvasNode::SetImage(const DibImage* image, const Rect* rect) {
  (void)image;
  const DibImage* old = image_;
  image_ = &canvas_;
  SetRect(rect);
  return old;
}
