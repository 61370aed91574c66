// A present target that keeps its frame in memory as 0xAARRGGBB words
// (16-bit channels widened as a display does, alpha 255) and records each copy.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/present_target.h"

namespace plat {

struct PresentCopy {
  int x, y, w, h;
  bool operator==(const PresentCopy&) const = default;
};

class CapturedPresentTarget : public PresentTarget {
 public:
  CapturedPresentTarget(int width, int height);
  bool Begin() override;
  void Copy(int x, int y, int w, int h, const uint8_t* top_row, ptrdiff_t stride, int bits_per_pixel) override;
  void End() override;

  uint32_t Pixel(int x, int y) const { return frame_[size_t(y) * width_ + x]; }
  const std::vector<PresentCopy>& Copies() const { return copies_; }
  void ClearCopies() { copies_.clear(); }
  int Passes() const { return passes_; }
  // Makes Begin fail, as a window whose device context cannot be had.
  void SetFailBegin(bool fail) { fail_begin_ = fail; }

 private:
  int width_, height_;
  std::vector<uint32_t> frame_;
  std::vector<PresentCopy> copies_;
  int passes_ = 0;
  bool fail_begin_ = false;
};

}  // namespace plat
