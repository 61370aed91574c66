// A copy of an image that is drawn onto itself, so that the drawing reads
// every source pixel as it was before the drawing began.
#pragma once
#include <cstdint>
#include <vector>

class DibImage;

class SourceSnapshot {
 public:
  // Copies the source's pixel memory when it is the destination.
  SourceSnapshot(const DibImage& src, const DibImage& dst);
  SourceSnapshot(const SourceSnapshot&) = delete;
  SourceSnapshot& operator=(const SourceSnapshot&) = delete;

  // Where a drawing reads the byte of the source at p.
  const uint8_t* Read(const uint8_t* p) const { return copy_.empty() ? p : copy_.data() + (p - first_); }

 private:
  std::vector<uint8_t> copy_;
  const uint8_t* first_ = nullptr;
};
