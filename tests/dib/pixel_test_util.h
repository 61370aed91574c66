// Helpers of the pixel-operation tests: images filled from pixel lists, the
// forced plain, MMX or AVX2 form, and random inputs.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "dib/dib_image.h"
#include "dib/graphics_env.h"

namespace pixel_test {

// Forces the plain or the MMX form for its lifetime.
class ScopedForm {
 public:
  explicit ScopedForm(bool mmx) : saved_(GetGraphicsEnv()->mmx_in_use) { GetGraphicsEnv()->mmx_in_use = mmx; }
  ~ScopedForm() { GetGraphicsEnv()->mmx_in_use = saved_; }

 private:
  bool saved_;
};

// Forces the MMX form's AVX2 width on or off for its lifetime.
class ScopedAvx2 {
 public:
  explicit ScopedAvx2(bool on) : saved_(GetGraphicsEnv()->avx2_in_use) { GetGraphicsEnv()->avx2_in_use = on; }
  ~ScopedAvx2() { GetGraphicsEnv()->avx2_in_use = saved_; }

 private:
  bool saved_;
};

// The forms a test runs: 0 plain, 1 MMX (SSE2), 2 MMX at AVX2 width where the
// processor has it.
inline int FormCount() { return GetGraphicsEnv()->avx2_detected ? 3 : 2; }

// A top-down (or, with bottomUp, bottom-up) image of the depth, every pixel
// or byte set to fill.
inline std::unique_ptr<DibImage> MakeImage(int depth, int width, int height, uint32_t fill = 0,
                                           bool bottomUp = false) {
  auto image = std::make_unique<DibImage>(depth);
  if (!image->Create(width, bottomUp ? height : -height)) return nullptr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (depth == 8) {
        *image->PixelAt(x, y) = uint8_t(fill);
      } else {
        *reinterpret_cast<uint32_t*>(image->PixelAt(x, y)) = fill;
      }
    }
  }
  return image;
}

inline uint32_t& Pixel(const DibImage& image, int x, int y) {
  return *reinterpret_cast<uint32_t*>(image.PixelAt(x, y));
}

inline uint32_t Channel(uint32_t pixel, int index) { return (pixel >> (8 * index)) & 255; }

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Random pixels or bytes in every position of the image.
inline void Randomize(DibImage& image, std::mt19937& rng) {
  const int width = image.Width(), height = image.Height();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (image.BitCount() == 8) {
        *image.PixelAt(x, y) = uint8_t(rng());
      } else {
        Pixel(image, x, y) = uint32_t(rng());
      }
    }
  }
}

inline std::vector<uint8_t> Snapshot(const DibImage& image) {
  std::vector<uint8_t> out;
  for (int y = 0; y < image.Height(); ++y) {
    const uint8_t* row = image.Row(y);
    out.insert(out.end(), row, row + image.Width() * int(image.BitCount() / 8));
  }
  return out;
}

// A rect reaching up to 4 pixels past 0..width and 0..height on every side;
// mostly in order, sometimes mirrored.
inline Rect RandomRect(std::mt19937& rng, int width, int height) {
  auto v = [&](int span) { return int(rng() % uint32_t(span + 8)) - 4; };
  Rect r;
  r.left = v(width);
  r.top = v(height);
  r.right = v(width);
  r.bottom = v(height);
  if (rng() % 4) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
  }
  return r;
}

inline Rect RandomRect(std::mt19937& rng, int span) { return RandomRect(rng, span, span); }

inline DrawParams Params(DrawFlags flags, uint32_t opacity = 0, uint32_t color = 0) {
  DrawParams p;
  p.flags = flags;
  p.opacity = opacity;
  p.color = color;
  return p;
}

}  // namespace pixel_test
