// Scenery pieces drawn from shapes on a Canvas.
#include "tools/gamebuild/scenery.h"

#include <cmath>
#include <numbers>

namespace gamebuild {

// Each star takes four random numbers in a fixed order: x, y, radius, alpha. The same seed gives
// the same sky, and a larger count adds stars without moving the earlier ones; another draw in the
// loop would shift them all.
void Stars(Canvas& c, uint32_t seed, int count, int max_y, uint32_t argb) {
  Lcg rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, c.Width()), y = rng.Range(0, max_y), r = rng.Range(0.6, 1.8);
    // The star's alpha is 0.4 to 1.0 of the colour's own: 102 to 254 for an opaque colour.
    const uint32_t a = uint32_t(rng.Range(0.4, 1.0) * (argb >> 24));
    c.Ellipse(x, y, r, r, WithAlpha(argb, a));
    // Radii run from 0.6 to 1.8, so about one star in six is large enough for a halo.
    if (r > 1.6) c.Glow(x, y, r * 5, WithAlpha(argb, a / 3));
  }
}

void Sea(Canvas& c, int top, uint32_t far_colour, uint32_t near_colour, uint32_t seed) {
  c.VerticalGradient(0, top, c.Width(), c.Height() - top, far_colour, near_colour);
  Lcg rng(seed);
  for (int i = 0; i < 90; ++i) {
    // The power crowds the streaks towards the horizon: a draw of 0.5 becomes about 0.33 of the
    // way down.
    const double y = top + std::pow(rng.Range(0, 1), 1.6) * (c.Height() - top);
    // Depth is 0 at the horizon and 1 at the bottom edge, and makes near streaks longer and
    // thicker: 65 pixels by 2 at 0.5. The horizon must lie above the bottom edge, or this divides
    // by zero.
    const double depth = (y - top) / (c.Height() - top);
    const double x = rng.Range(-40, c.Width()), w = 20 + depth * 90;
    c.Line(x, y, x + w, y, 1 + depth * 2, WithAlpha(Mix(near_colour, 0xFFFFFFFF, 0.6), 70));
  }
}

// The ridge needs at least one point, as its first and last give the x of the bottom corners.
// These lie one pixel below the canvas so that no gap shows along the edge.
void Ground(Canvas& c, std::initializer_list<PointF> ridge, uint32_t argb) {
  std::vector<PointF> points(ridge);
  points.push_back({points.back().x, double(c.Height() + 1)});
  points.push_back({points.front().x, double(c.Height() + 1)});
  c.Polygon(points, argb);
}

void Observatory(Canvas& c, double x, double base, double scale, uint32_t argb) {
  const double w = 90 * scale, h = 60 * scale, r = 38 * scale;
  c.Rectangle(x - w / 2, base - h, x + w / 2, base, argb);
  // The dome is a whole ellipse centred on the wall's top; its lower half vanishes in the body,
  // which has the same colour.
  c.Ellipse(x, base - h, r, r * 0.95, argb);
  c.Rectangle(x - r * 0.12, base - h - r * 0.95, x + r * 0.12, base - h - r * 0.2, WithAlpha(Mix(argb, 0xFF000000, 0.5), 255));
  c.Rectangle(x + w / 2, base - h * 0.55, x + w * 0.95, base, argb);
}

void Lighthouse(Canvas& c, double x, double base, double scale, bool lit) {
  // bw and tw are half widths: at scale 1 the tower is 68 wide at the foot and 44 at the top.
  const double h = 230 * scale, bw = 34 * scale, tw = 22 * scale;
  for (int band = 0; band < 5; ++band) {
    // Each band ends at the height and width where the next begins, so the five join into one
    // straight taper. Band 1 narrows from 31.6 to 29.2 either side at scale 1.
    const double t0 = band / 5.0, t1 = (band + 1) / 5.0;
    const double y0 = base - h * t0, y1 = base - h * t1;
    const double w0 = bw + (tw - bw) * t0, w1 = bw + (tw - bw) * t1;
    c.Polygon({{x - w0, y0}, {x + w0, y0}, {x + w1, y1}, {x - w1, y1}}, band % 2 ? 0xFFD84040 : 0xFFF4F0E8);
  }
  const double top = base - h;
  c.Rectangle(x - tw * 0.8, top - 26 * scale, x + tw * 0.8, top, lit ? 0xFFFFF2B0 : 0xFF9AB0C0);
  c.Polygon({{x - tw * 1.1, top - 26 * scale}, {x + tw * 1.1, top - 26 * scale}, {x, top - 48 * scale}}, 0xFF40363A);
  if (lit) c.Glow(x, top - 13 * scale, 90 * scale, 0x80FFF0A0);
}

// Windows take random numbers only when lit, so one seed gives different rows of houses with and
// without lights from the second house on.
void Town(Canvas& c, int base, uint32_t seed, uint32_t argb, bool lit_windows) {
  Lcg rng(seed);
  for (double x = -10; x < c.Width();) {
    const double w = rng.Range(26, 60), h = rng.Range(18, 52);
    c.Rectangle(x, base - h, x + w, base + 2, argb);
    if (rng.Range(0, 1) < 0.6) c.Polygon({{x - 3, base - h}, {x + w + 3, base - h}, {x + w / 2, base - h - 14}}, argb);
    if (lit_windows) {
      for (int i = 0; i < 3; ++i)
        if (rng.Range(0, 1) < 0.5)
          c.Rectangle(x + 5 + i * (w - 10) / 3, base - h + 8, x + 10 + i * (w - 10) / 3, base - h + 14, 0xFFFFD98A);
    }
    x += w + rng.Range(0, 8);
  }
}

void StreetLamp(Canvas& c, double x, double base, double height) {
  c.Line(x, base, x, base - height, 4, 0xFF2A2A34);
  c.Line(x, base - height, x + 18, base - height, 3, 0xFF2A2A34);
  c.Ellipse(x + 18, base - height + 6, 6, 5, 0xFFFFEBB0);
  c.Glow(x + 18, base - height + 6, 70, 0x90FFE0A0);
}

void Railing(Canvas& c, int top, uint32_t argb) {
  c.Rectangle(0, top, c.Width(), top + 8, argb);
  c.Rectangle(0, top + 60, c.Width(), top + 66, argb);
  for (int x = 10; x < c.Width(); x += 46) c.Rectangle(x, top, x + 6, c.Height(), argb);
}

// The heights are fixed for a canvas of 600: wall to 440, floor below. The frame is filled first,
// then the sky 10 pixels inside it, then the bars over the sky.
void Room(Canvas& c, uint32_t wall, uint32_t floor, int window_x, int window_w, uint32_t sky_top,
          uint32_t sky_bottom) {
  c.VerticalGradient(0, 0, c.Width(), 440, Mix(wall, 0xFF000000, 0.15), wall);
  c.VerticalGradient(0, 440, c.Width(), 160, floor, Mix(floor, 0xFF000000, 0.35));
  c.Rectangle(0, 436, c.Width(), 444, Mix(floor, 0xFF000000, 0.5));
  const uint32_t frame = Mix(wall, 0xFF000000, 0.45);
  c.Fill(window_x - 10, 70, window_w + 20, 290, frame);
  c.VerticalGradient(window_x, 80, window_w, 270, sky_top, sky_bottom);
  c.Rectangle(window_x + window_w / 2 - 4, 80, window_x + window_w / 2 + 4, 350, frame);
  c.Rectangle(window_x, 210, window_x + window_w, 218, frame);
}

void Shelves(Canvas& c, int left, int right, int top, int bottom, uint32_t seed) {
  Lcg rng(seed);
  c.Rectangle(left - 8, top - 8, right + 8, bottom, 0xFF5A3A24);
  const uint32_t spines[] = {0xFF8C2F2F, 0xFF2F5A8C, 0xFF3F7A4A, 0xFFB08A3A, 0xFF6A4A8A, 0xFFD0C8B0};
  // A shelf takes 70 pixels for books and 10 for the board. From top 15 to bottom 175 two fit, at
  // 15 and 95.
  for (int shelf_top = top; shelf_top + 70 <= bottom; shelf_top += 80) {
    // The last book starts left of right - 10 and is under 18 wide, so it ends within the case's 8
    // pixel margin.
    for (double x = left; x < right - 10;) {
      const double w = rng.Range(8, 18), h = rng.Range(48, 68);
      c.Rectangle(x, shelf_top + 70 - h, x + w, shelf_top + 70, spines[rng.Next() % 6]);
      x += w + 1;
    }
    c.Rectangle(left - 8, shelf_top + 70, right + 8, shelf_top + 80, 0xFF3E2818);
  }
}

void Boat(Canvas& c, double x, double waterline, double scale, uint32_t hull) {
  const double w = 120 * scale, h = 26 * scale;
  c.Polygon({{x - w / 2, waterline - h}, {x + w / 2, waterline - h}, {x + w * 0.38, waterline}, {x - w * 0.4, waterline}},
            hull);
  c.Rectangle(x - w * 0.15, waterline - h - 30 * scale, x + w * 0.15, waterline - h, 0xFFF0ECE0);
  c.Line(x + w * 0.05, waterline - h - 30 * scale, x + w * 0.05, waterline - h - 80 * scale, 3 * scale, 0xFF3A3A3A);
}

}  // namespace gamebuild
