// BMP file images and packed DIBs held in memory: finding their pixels and
// copying them into a DIB section of their own format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dib/dib_bits.h"

// A picture of any packed-DIB format over its own heap copy of the header,
// colour table and pixels: the picture type that decoders hand out.
class DibSection : public DibBits {
 public:
  // Null when the header block (header and colour table, header_size bytes)
  // and the pixels do not form a supported DIB.
  static std::unique_ptr<DibSection> Make(const uint8_t* header_block, size_t header_size,
                                          const uint8_t* pixels, size_t pixel_bytes);
  ~DibSection() override;

 private:
  DibSection() = default;
  uint8_t* pixels_ = nullptr;  // aligned heap buffer
};

struct BmpSection {
  std::unique_ptr<DibSection> bitmap;
  uint32_t stride = 0;
  uint8_t* pixels = nullptr;
};

// The pixels of a BMP file image or packed DIB of size bytes (any number of
// leading "BM" file headers skipped); null when the header is short or the
// rows run past the end.
const uint8_t* GetBmpBits(const uint8_t* image, size_t size);

// The header of a BMP file image (at byte 14). Stores |height| x stride in
// its size_image; bits_offset and stride may be null. Null when the header
// is unsupported or the pixels at the file header's offset run past size.
DibInfoHeader* BmpInfoAndStride(uint8_t* bmp, size_t size, uint32_t* bits_offset, uint32_t* stride);

// A section of the BMP's own format holding a copy of its pixels; false
// when BmpInfoAndStride fails.
bool CreateDibSectionFromBmp(uint8_t* bmp, size_t size, BmpSection& out);

// A section of the BMP's pixels whichever kind dib_section asks for.
std::unique_ptr<DibSection> CreateBitmapFromBmp(uint8_t* bmp, size_t size, bool dib_section);
