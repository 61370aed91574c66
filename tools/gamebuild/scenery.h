// Scenery pieces the game builder's pictures are made of: skies, stars, sea,
// hills, buildings, rooms and the particles of the overlays.
#pragma once
#include <cstdint>

#include "tools/gamebuild/canvas.h"

namespace gamebuild {

// A small deterministic generator, so every build draws the same pictures.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() { return state_ = state_ * 1664525u + 1013904223u; }
  // Uniform in [low, high).
  double Range(double low, double high) { return low + (high - low) * (Next() >> 8) / double(1 << 24); }

 private:
  uint32_t state_;
};

void Stars(Canvas& c, uint32_t seed, int count, int max_y, uint32_t argb);
void Sea(Canvas& c, int top, uint32_t far_colour, uint32_t near_colour, uint32_t seed);
// A filled silhouette under the line through the given points, closed at the bottom.
void Ground(Canvas& c, std::initializer_list<PointF> ridge, uint32_t argb);
void Observatory(Canvas& c, double x, double base, double scale, uint32_t argb);
void Lighthouse(Canvas& c, double x, double base, double scale, bool lit);
void Town(Canvas& c, int base, uint32_t seed, uint32_t argb, bool lit_windows);
void StreetLamp(Canvas& c, double x, double base, double height);
void Railing(Canvas& c, int top, uint32_t argb);
// Back wall and floor of a room; the window's sky goes from sky_top to sky_bottom.
void Room(Canvas& c, uint32_t wall, uint32_t floor, int window_x, int window_w, uint32_t sky_top, uint32_t sky_bottom);
void Shelves(Canvas& c, int left, int right, int top, int bottom, uint32_t seed);
void Boat(Canvas& c, double x, double waterline, double scale, uint32_t hull);

}  // namespace gamebuild
