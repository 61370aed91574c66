// Bitmap storage: the header, the heap pixel buffer, row addressing and the
// counted drawing handle.
#include "presenter/bitmap.h"

#include <cstring>

namespace scr {

// Create is the one place here that builds the header, the zeroed pixels and the grey palette, and
// Destroy drops all three together. The sign of the header's height records the row order, and
// Pitch and PixelAddress both work from it. The drawing handle is counted separately and is
// untouched by Destroy.
Bitmap::~Bitmap() = default;

void Bitmap::Destroy() {
  has_header_ = false;
  header_ = {};
  palette_.clear();
  bits_.reset();
}

uint32_t Bitmap::PaletteSize() const {
  switch (Bpp()) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

int Bitmap::Create(int32_t width, int32_t height) {
  Destroy();
  // Widened before negation, because the lowest int32_t has no positive counterpart in 32 bits.
  const int64_t rows = height < 0 ? -int64_t{height} : height;
  if (width <= 0 || rows == 0 || width > kMaxBitmapDimension || rows > kMaxBitmapDimension) return 0;
  const uint64_t bytes = DibStride(uint32_t(depth_), uint32_t(width)) * uint64_t(rows);
  if (depth_ <= 0 || depth_ > 32 || bytes > kMaxBitmapBytes) return 0;
  bits_.reset(new (std::nothrow) uint8_t[bytes]());
  if (!bits_) return 0;
  SetRgbDibHeader(header_, width, height, uint32_t(depth_), 0);
  // Set before PaletteSize, which reads Bpp and would see 0 without a header. Earlier exits leave
  // the bitmap empty.
  has_header_ = true;
  const uint32_t colors = PaletteSize();
  palette_.assign(size_t{colors} * 4, 0);
  // The ramp ends at 255 for each depth: 1 * 255, 15 * 17 or 255 * 1. The fourth byte of an entry
  // stays 0.
  const uint32_t step = colors == 2 ? 255 : colors == 16 ? 17 : 1;
  for (uint32_t i = 0; i < colors; ++i) std::memset(&palette_[i * 4], int(i * step), 3);
  return 1;
}

uint32_t Bitmap::Stride() const { return has_header_ ? uint32_t(DibStride(header_.bit_count, header_.width)) : 0; }

int32_t Bitmap::Pitch() const {
  const int32_t stride = int32_t(Stride());
  return header_.height >= 0 ? -stride : stride;
}

uint8_t* Bitmap::PixelAddress(int32_t x, int32_t y) const {
  if (!bits_) return nullptr;
  const ptrdiff_t column = ptrdiff_t{Bpp()} * x / 8;
  if (header_.height < 0) return bits_.get() + column + ptrdiff_t{y} * Stride();
  // Bottom-up rows are stored last first: with height 600, y = 0 is stored row 599.
  return bits_.get() + column + (ptrdiff_t{header_.height} - 1 - y) * Stride();
}

BitmapDc* Bitmap::GetDC() {
  if (!dc_) dc_ = std::make_unique<BitmapDc>(BitmapDc{this});
  ++dc_count_;
  return dc_.get();
}

uint32_t Bitmap::ReleaseDC() {
  if (!dc_ || dc_count_ == 0) return dc_count_;
  if (--dc_count_ == 0) dc_.reset();
  return dc_count_;
}

int Bitmap::Convert(const DibInfoHeader* header, size_t header_size, const uint8_t* bits, size_t bits_size) {
  if (depth_ == 16) return ConvertTo555(header, header_size, bits, bits_size);
  if (depth_ == 32) return ConvertTo32(header, header_size, bits, bits_size);
  return 0;
}

}  // namespace scr
