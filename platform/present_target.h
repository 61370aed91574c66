// Where the screen presenter copies its repainted rectangles: a device that is
// opened for one paint pass, receives blocks of 16-bit x1r5g5b5 or 32-bit
// B,G,R,T pixels, and is closed again.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

class PresentTarget {
 public:
  virtual ~PresentTarget() = default;
  // False when nothing can be presented now (no device context).
  virtual bool Begin() = 0;
  // Copies a w x h block of bits_per_pixel (16 or 32) pixels to (x, y),
  // clipped to the target. top_row points at the block's top-left pixel;
  // stride is the byte step to the next row down (negative for bottom-up).
  virtual void Copy(int x, int y, int w, int h, const uint8_t* top_row, ptrdiff_t stride, int bits_per_pixel) = 0;
  virtual void End() = 0;
};

}  // namespace plat
