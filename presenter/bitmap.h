// Bitmap: the screen presenter's pixel store of 16 bits (x1r5g5b5, bit 15
// set for a transparent pixel) or 32 bits (B, G, R, T with T the transparency).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dib/dib_header.h"

class Archive;

namespace scr {

class Bitmap;

// The drawing handle a locked bitmap hands out.
struct BitmapDc {
  Bitmap* bitmap;
};

// Pictures beyond these are refused (both sides, and the pixel bytes).
constexpr int32_t kMaxBitmapDimension = 16384;
constexpr uint64_t kMaxBitmapBytes = uint64_t{512} << 20;

class Bitmap {
 public:
  explicit Bitmap(int depth) : depth_(depth) {}
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  virtual ~Bitmap();

  // Blank (zeroed) pixels of width x |height|; a negative height makes a
  // top-down bitmap. 0, leaving no header and no pixels, when a size is 0 or
  // past the caps.
  virtual int Create(int32_t width, int32_t height);
  // A packed DIB (header, colour table, then bits when bits is null) in this
  // bitmap's depth, the result bottom-up; header_size bytes are readable at
  // header, bits_size at bits. 0 for a bad DIB or a depth other than 16 / 32.
  virtual int Convert(const DibInfoHeader* header, size_t header_size, const uint8_t* bits, size_t bits_size);
  // A BMP, PNG or (depth 16) HBM picture from an archive member, or from the
  // disk when archive is null. 1 or 0.
  virtual int Load(Archive* archive, const char* name);
  // Writes a 24-bit BMP file (atomically); 0 when it cannot be written.
  virtual int SaveBmp(const std::string& path);
  // Counted drawing handle: the same handle until the last ReleaseDC.
  virtual BitmapDc* GetDC();
  // The remaining count; changes nothing without a handle.
  virtual uint32_t ReleaseDC();

  // A BMP, PNG or HBM file image held in memory (the BMP header is
  // rewritten in place). 1 or 0.
  int LoadImage(uint8_t* data, size_t size);
  // HBM file image of size bytes (depth 16 only). 1 or 0.
  int LoadHbm(const uint8_t* data, size_t size);
  int ConvertTo555(const DibInfoHeader* header, size_t header_size, const uint8_t* bits, size_t bits_size);
  int ConvertTo32(const DibInfoHeader* header, size_t header_size, const uint8_t* bits, size_t bits_size);

  // Signed distance from one row to the next row down: negative for
  // bottom-up bitmaps; 0 without pixels.
  int32_t Pitch() const;
  // Bytes of one row.
  uint32_t Stride() const;
  // Pixel (x, y), y counted from the top.
  uint8_t* PixelAddress(int32_t x, int32_t y) const;
  uint32_t PaletteSize() const;
  int32_t Width() const { return has_header_ ? header_.width : 0; }
  int32_t Height() const { return has_header_ ? header_.height : 0; }  // signed, as created
  int32_t AbsHeight() const { return Height() < 0 ? -Height() : Height(); }
  int32_t Bpp() const { return has_header_ ? header_.bit_count : 0; }
  int Depth() const { return depth_; }
  uint8_t* Bits() const { return bits_.get(); }
  bool HasPixels() const { return bits_ != nullptr; }

 private:
  void Destroy();
  int ConvertFrom(const DibInfoHeader* header, size_t header_size, const uint8_t* bits, size_t bits_size);

  DibInfoHeader header_{};
  bool has_header_ = false;
  std::vector<uint8_t> palette_;  // grey ramp of 1, 4 and 8-bit bitmaps
  std::unique_ptr<uint8_t[]> bits_;
  std::unique_ptr<BitmapDc> dc_;
  uint32_t dc_count_ = 0;
  int depth_;
};

}  // namespace scr
