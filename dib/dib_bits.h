// The descriptor of packed-DIB pixel memory: header, colour table and the
// addressing of rows, bottom-up or top-down.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dib/dib_header.h"

// True for headers this engine reads: size >= 40, uncompressed (RGB or bit
// fields), 1, 4, 8, 16, 24 or 32 bits per pixel.
bool IsSupportedDibHeader(const DibInfoHeader* header);
// Colour entries (or the three bit-field masks) that follow the header.
uint32_t DibPaletteCount(const DibInfoHeader* header);

struct DibColorMaskSet {
  uint32_t red, green, blue;
};

class DibBits {
 public:
  DibBits() = default;
  DibBits(const DibBits&) = delete;
  DibBits& operator=(const DibBits&) = delete;
  virtual ~DibBits();

  // Points the descriptor at a packed DIB. header_size is the number of bytes
  // readable at header; with bits null the rows follow the header and its
  // colour table within those bytes, else bits_size bytes are readable at
  // bits. Returns 0, leaving the descriptor unchanged, when the header is
  // unsupported or the header, colour table or rows do not fit. A source
  // descriptor is only ever read, although its pointers are not const.
  int Attach(const void* header, size_t header_size, const void* bits, size_t bits_size);

  int32_t Width() const { return header->width; }
  int32_t SignedHeight() const { return header->height; }
  int32_t Height() const { return header->height < 0 ? -header->height : header->height; }
  uint32_t BitCount() const { return header->bit_count; }
  uint32_t Stride() const { return uint32_t(DibStride(header->bit_count, header->width)); }
  uint8_t* Row(int32_t y) const { return top_row + ptrdiff_t{y} * row_step; }
  // Colour table entries after the header (palette_count of them).
  const DibRgbQuad* Palette() const;
  DibRgbQuad* MutablePalette();

  DibInfoHeader* header = nullptr;
  uint8_t* top_row = nullptr;   // first byte of the picture's top row
  uint8_t* bits = nullptr;      // pixel memory as stored
  uint32_t palette_count = 0;   // 4-byte entries after the header
  ptrdiff_t row_step = 0;       // bytes from one row to the next row down
  bool owns_header = false;     // the destructor frees header (malloc'd)
};

// Red, green and blue masks of a 16- or 32-bit picture: the bit-field masks
// after the header, or 0x7C00, 0x3E0 and 0x1F.
DibColorMaskSet DibColorMasks(const DibBits& bits);
