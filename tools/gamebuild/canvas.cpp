// Canvas painting: shapes become coverage masks by scanline (four sub-rows a
// pixel, exact horizontal coverage) and are blended by the DIB mask fills.
#include "tools/gamebuild/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dib/gdi_font.h"
#include "tools/fixtures/picwrite.h"

namespace gamebuild {

namespace {

// Each sub-row adds at most 1/4 to a cell, so a fully covered pixel sums to exactly 1.0. Vertical
// coverage therefore comes in quarter steps, while horizontal coverage stays exact.
constexpr int kSubRows = 4;

// Adds coverage of the span [a, b) on one sub-row to the row of cells.
void AddSpan(std::vector<float>& cells, double a, double b) {
  // Clamping makes a span that lies wholly outside the row empty, and the next test drops it. For
  // a = 1.25, b = 3.5, cell 1 gets 0.75/4, cell 2 gets 1/4 and cell 3 gets 0.5/4.
  const double n = double(cells.size());
  a = std::clamp(a, 0.0, n);
  b = std::clamp(b, 0.0, n);
  if (b <= a) return;
  const int first = int(a), last = int(b);
  const float w = 1.0f / kSubRows;
  if (first == last) {
    cells[first] += float(b - a) * w;
    return;
  }
  cells[first] += float(first + 1 - a) * w;
  for (int i = first + 1; i < last; ++i) cells[i] += w;
  // A span reaching the right edge has last equal to the cell count, one past the end, so the
  // bounds test is needed.
  if (last < int(cells.size())) cells[last] += float(b - last) * w;
}

}  // namespace

uint32_t Mix(uint32_t a, uint32_t b, double t) {
  // Keeping t in 0..1 keeps each mixed channel in 0..255; a larger value would spill into the
  // neighbouring channel when shifted. Alpha is mixed like the colours: 0x00 to 0xFF at 0.5 gives
  // 0x80.
  t = std::clamp(t, 0.0, 1.0);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

Canvas::Canvas(int width, int height, bool transparent)
    : image_(std::make_unique<DibImage>(32)), transparent_(transparent) {
  image_->Create(width, -height);
  if (!transparent) image_->Fill(nullptr, 0xFF000000);
}

void Canvas::Fill(int x, int y, int width, int height, uint32_t argb) { image_->FillRect(x, y, width, height, argb); }

void Canvas::VerticalGradient(int x, int y, int width, int height, uint32_t top, uint32_t bottom) {
  // Dividing by height - 1 lets the last row reach the bottom colour exactly: five rows use t = 0,
  // 0.25, 0.5, 0.75 and 1. A single row takes the top colour, which avoids 0/0.
  for (int row = 0; row < height; ++row)
    image_->FillRect(x, y + row, width, 1, Mix(top, bottom, height > 1 ? double(row) / (height - 1) : 0));
}

void Canvas::Polygon(const std::vector<PointF>& points, uint32_t argb) {
  if (points.size() < 3 || !(argb >> 24)) return;
  double min_x = points[0].x, max_x = min_x, min_y = points[0].y, max_y = min_y;
  for (const PointF& p : points) {
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
  }
  // The mask covers only the part of the bounding box that is on the canvas, so large or partly
  // hidden shapes cost no more than their visible area.
  const int x0 = std::max(0, int(std::floor(min_x))), x1 = std::min(Width(), int(std::ceil(max_x)) + 1);
  const int y0 = std::max(0, int(std::floor(min_y))), y1 = std::min(Height(), int(std::ceil(max_y)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  DibImage coverage(8);
  if (!coverage.Create(x1 - x0, -(y1 - y0))) return;
  std::vector<float> cells(size_t(x1 - x0));
  std::vector<double> crossings;
  const double alpha = (argb >> 24) / 255.0;
  for (int y = y0; y < y1; ++y) {
    std::fill(cells.begin(), cells.end(), 0.0f);
    for (int sub = 0; sub < kSubRows; ++sub) {
      // Samples at the sub-row centres: y + 0.125, 0.375, 0.625 and 0.875.
      const double sy = y + (sub + 0.5) / kSubRows;
      crossings.clear();
      for (size_t i = 0; i < points.size(); ++i) {
        const PointF& p = points[i];
        const PointF& q = points[(i + 1) % points.size()];
        // Counts an edge only if its ends fall on different sides of the sample line. A vertex
        // exactly on the line belongs to one side, so crossings stay even in number, and
        // horizontal edges are skipped, so the division below never has a zero divisor.
        if ((p.y <= sy) == (q.y <= sy)) continue;
        crossings.push_back(p.x + (sy - p.y) * (q.x - p.x) / (q.y - p.y) - x0);
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings pair up as enter and leave, which gives the even-odd rule: an area the
      // outline covers twice becomes a hole.
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) AddSpan(cells, crossings[i], crossings[i + 1]);
    }
    uint8_t* row = coverage.Row(y - y0);
    // The colour's alpha goes into the mask here: a half-covered pixel at alpha 0x80 stores 64.
    // The min absorbs any excess in the float sum.
    for (size_t i = 0; i < cells.size(); ++i) row[i] = uint8_t(std::lround(std::min(1.0f, cells[i]) * alpha * 255));
  }
  Paint(coverage, x0, y0, argb);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, uint32_t argb) {
  // About one point per pixel of the larger radius: radii 62 and 66 give 66 points.
  const int steps = std::clamp(int(std::max(rx, ry)), 24, 160);
  std::vector<PointF> points;
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * std::numbers::pi * i / steps;
    points.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  Polygon(points, argb);
}

void Canvas::RoundRect(double left, double top, double right, double bottom, double radius, uint32_t argb) {
  // Limits the radius to half the shorter side, so that opposite corners cannot overlap.
  radius = std::min({radius, (right - left) / 2, (bottom - top) / 2});
  std::vector<PointF> points;
  const PointF centres[4] = {{right - radius, top + radius},
                             {right - radius, bottom - radius},
                             {left + radius, bottom - radius},
                             {left + radius, top + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= 8; ++i) {
      // Corner 0 sweeps from -90 to 0 degrees, top to right with y pointing down, and each later
      // corner goes on a quarter turn. The order of centres must match this; the straight sides
      // come from joining one arc's end to the next one's start.
      const double t = std::numbers::pi / 2 * (corner - 1 + i / 8.0);
      points.push_back({centres[corner].x + radius * std::cos(t), centres[corner].y + radius * std::sin(t)});
    }
  }
  Polygon(points, argb);
}

void Canvas::Rectangle(double left, double top, double right, double bottom, uint32_t argb) {
  Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, argb);
}

void Canvas::Line(double x0, double y0, double x1, double y1, double width, uint32_t argb) {
  const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
  // A zero-length line has no direction, and the normal below would divide by zero.
  if (length == 0) return;
  // Half the width along the normal: (0,0) to (10,0) with width 4 gives ny = 2, a band from y = -2
  // to 2 with flat ends.
  const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
  Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, argb);
}

void Canvas::Arc(double cx, double cy, double rx, double ry, double a0, double a1, double width, uint32_t argb) {
  // Chords of roughly 4 pixels: a full turn at radius 20 gives 31 steps.
  const int steps = std::clamp(int(std::abs(a1 - a0) * std::max(rx, ry) / 4), 8, 64);
  for (int i = 0; i < steps; ++i) {
    const double t0 = a0 + (a1 - a0) * i / steps, t1 = a0 + (a1 - a0) * (i + 1) / steps;
    Line(cx + rx * std::cos(t0), cy + ry * std::sin(t0), cx + rx * std::cos(t1), cy + ry * std::sin(t1), width, argb);
  }
}

void Canvas::Glow(double cx, double cy, double radius, uint32_t argb) {
  const int rings = std::clamp(int(radius / 4), 6, 48);  // fine steps for wide glows
  // The rings stack, so the centre is blended by all of them and the rim by one. Radius 40 at
  // alpha 0x80 makes 10 rings of alpha 12. The minimum of 1 matters because Polygon skips colours
  // with zero alpha.
  const uint32_t alpha = std::max<uint32_t>(1, (argb >> 24) / rings);
  for (int i = rings; i >= 1; --i) {
    const double r = radius * i / rings;
    Ellipse(cx, cy, r, r, WithAlpha(argb, alpha));
  }
}

void Canvas::Paint(const DibImage& coverage, int x, int y, uint32_t argb) {
  DrawParams params;
  params.flags = DRAW_COLOR | DRAW_SRCALPHA | (transparent_ ? DRAW_DESTALPHA : 0);
  // Polygon has already scaled the mask by the colour's alpha, so the colour is made opaque here
  // to avoid applying it twice.
  params.color = argb | 0xFF000000;
  image_->BltAt(x, y, &coverage, nullptr, &params);
}

void Canvas::Text(const char* text, double cx, double cy, int size, uint32_t argb) {
  GdiFont font("ＭＳ ゴシック", -size);
  image_->SetFont(&font);
  image_->SetAntiAlias(true);
  Rect extent;
  if (image_->MeasureText(text, extent)) {
    const int x = int(std::lround(cx - extent.Width() / 2.0)), y = int(std::lround(cy - extent.Height() / 2.0));
    if (transparent_) {
      image_->DrawTextColor(x, y, nullptr, text, argb);
    } else {
      DrawParams params;
      params.flags = DRAW_COLOR | DRAW_SRCALPHA;
      params.color = argb;
      image_->DrawText(x, y, nullptr, text, &params);
    }
  }
  // The image was given the address of a local font, so it must be detached before this function
  // returns and the font is destroyed.
  image_->SetFont(nullptr);
}

void Canvas::Draw(const Canvas& source, int x, int y) {
  DrawParams params;
  params.flags = DRAW_SRCALPHA | (transparent_ ? DRAW_DESTALPHA : 0);
  image_->BltAt(x, y, source.image_.get(), nullptr, &params);
}

void Canvas::DrawScaled(const Canvas& source, int x, int y, int width, int height) {
  DrawParams params;
  // Unlike Draw, this sets neither of the alpha flags.
  params.flags = DRAW_BILINEAR;
  const Rect destination{x, y, x + width, y + height};
  image_->Blt(&destination, source.image_.get(), nullptr, &params);
}

std::vector<uint8_t> Canvas::Png() const {
  picwrite::PngSpec spec;
  spec.width = uint32_t(Width());
  spec.height = uint32_t(Height());
  // PNG colour type 6 is RGBA and 2 is RGB; the channel count below must agree with it.
  spec.color_type = transparent_ ? 6 : 2;
  const int channels = transparent_ ? 4 : 3;
  std::vector<uint8_t> rows;
  rows.reserve(size_t(Width()) * Height() * channels);
  for (int y = 0; y < Height(); ++y) {
    const uint8_t* row = image_->Row(y);
    for (int x = 0; x < Width(); ++x) {
      // Pixels are stored as B, G, R, A bytes, so the colours are reversed for the file.
      const uint8_t* bgra = row + x * 4;
      rows.insert(rows.end(), {bgra[2], bgra[1], bgra[0]});
      if (transparent_) rows.push_back(bgra[3]);
    }
  }
  return picwrite::WritePng(spec, rows);
}

// Writes three channels even for a transparent canvas: alpha is dropped and the colours go out as
// stored.
std::vector<uint8_t> Canvas::Tiff() const {
  picwrite::TiffSpec spec;
  spec.width = uint32_t(Width());
  spec.height = uint32_t(Height());
  std::vector<uint8_t> rows;
  rows.reserve(size_t(Width()) * Height() * 3);
  for (int y = 0; y < Height(); ++y) {
    const uint8_t* row = image_->Row(y);
    for (int x = 0; x < Width(); ++x) rows.insert(rows.end(), {row[x * 4 + 2], row[x * 4 + 1], row[x * 4]});
  }
  return picwrite::WriteTiff(spec, rows);
}

}  // namespace gamebuild
