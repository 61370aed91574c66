// Canvas: a top-down 32-bit DibImage the game builder paints on, with
// anti-aliased shapes blended through 8-bit coverage masks, and PNG output.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "dib/dib_image.h"

namespace gamebuild {

struct PointF {
  double x, y;
};

// 0xAARRGGBB from its channels.
constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
// The colour with its alpha replaced.
constexpr uint32_t WithAlpha(uint32_t argb, uint32_t a) { return (argb & 0xFFFFFF) | a << 24; }
// a + (b - a) * t on each channel, t in 0..1.
uint32_t Mix(uint32_t a, uint32_t b, double t);

class Canvas {
 public:
  // transparent: the picture keeps an alpha channel (overlays, figures,
  // sheets); otherwise it is opaque black to start with.
  Canvas(int width, int height, bool transparent);

  int Width() const { return image_->Width(); }
  int Height() const { return image_->Height(); }

  // Stores the colour as it is (alpha included) over the rectangle.
  void Fill(int x, int y, int width, int height, uint32_t argb);
  // Rows from top to bottom colour, stored as they are.
  void VerticalGradient(int x, int y, int width, int height, uint32_t top, uint32_t bottom);

  // Blends the colour over the even-odd interior of the polygon.
  void Polygon(const std::vector<PointF>& points, uint32_t argb);
  void Ellipse(double cx, double cy, double rx, double ry, uint32_t argb);
  void RoundRect(double left, double top, double right, double bottom, double radius, uint32_t argb);
  void Rectangle(double left, double top, double right, double bottom, uint32_t argb);
  // A straight stroke of the given width.
  void Line(double x0, double y0, double x1, double y1, double width, uint32_t argb);
  // Strokes along the ellipse from angle a0 to a1 (radians).
  void Arc(double cx, double cy, double rx, double ry, double a0, double a1, double width, uint32_t argb);
  // A soft round glow: concentric ellipses fading out to the edge.
  void Glow(double cx, double cy, double radius, uint32_t argb);

  // CP932 text in the Gothic face, anti-aliased, centred on (cx, cy); nothing
  // when no font can be opened.
  void Text(const char* text, double cx, double cy, int size, uint32_t argb);

  // Draws another canvas at (x, y) with its alpha.
  void Draw(const Canvas& source, int x, int y);
  // Draws another canvas scaled into the rectangle (bilinear).
  void DrawScaled(const Canvas& source, int x, int y, int width, int height);

  // RGBA PNG (RGB when opaque) and RGB TIFF images of the picture.
  std::vector<uint8_t> Png() const;
  std::vector<uint8_t> Tiff() const;

 private:
  void Paint(const DibImage& coverage, int x, int y, uint32_t argb);

  std::unique_ptr<DibImage> image_;  // held apart so that a Canvas can move
  bool transparent_;
};

}  // namespace gamebuild
