// Paint nodes that show a rectangle of a picture through its blit: an image
// node over a picture it does not own, and a canvas node over its own picture.
#pragma once
#include "dib/dib_image.h"
#include "dib/draw_params.h"
#include "paint/paint_node.h"

class ImageNode : public PaintNode {
 public:
  // The image is not owned and must outlive the node; rect NULL shows all of it.
  ImageNode(PaintNode* parent = nullptr, const DibImage* image = nullptr, const Rect* rect = nullptr);

  // The rect is the node's extent and the source part shown; NULL with an
  // image is the whole image.
  void SetRect(const Rect* rect) override;
  // Final, so that Drawing holds for every picture node.
  int DrawSelf(DibImage& image, const Rect& clip) final;
  void DrawAfterChildren(DibImage& image, const Rect& clip) final;
  // Covers its clip when it copies a picture that holds the whole rect;
  // unknown with the draw flags that sample around a pixel or generate code.
  PaintDrawing Drawing() const override;
  // Returns the previous image.
  virtual const DibImage* SetImage(const DibImage* image, const Rect* rect);

  // NULL makes a plain copy; with invalidate the whole node repaints.
  void SetDrawParams(const DrawParams* params, bool invalidate);
  const DrawParams& GetDrawParams() const { return params_; }
  const DibImage* Image() const { return image_; }

 protected:
  const DibImage* image_ = nullptr;
  DrawParams params_{};
};

// A drawing surface: the node always shows its own picture.
class CanvasNode : public ImageNode {
 public:
  explicit CanvasNode(PaintNode* parent = nullptr, int bits_per_pixel = 32);

  // Creates the picture's pixels and shows all of it; 1 or 0.
  int Create(int32_t width, int32_t height);
  // The image argument is ignored; the rect is applied.
  const DibImage* SetImage(const DibImage* image, const Rect* rect) override;

  DibImage& Canvas() { return canvas_; }
  const DibImage& Canvas() const { return canvas_; }

 private:
  DibImage canvas_;
};
