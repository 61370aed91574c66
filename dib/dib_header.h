// The packed-DIB header and colour entry, byte for byte as ".gdt" files and
// packed DIBs lay them out (little-endian, no padding).
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "DIB headers are read in place");

enum : uint32_t {
  kDibRgb = 0,        // uncompressed
  kDibBitfields = 3,  // uncompressed, three colour masks follow the header
};

#pragma pack(push, 1)
struct DibInfoHeader {
  uint32_t size;  // bytes of this header, 40 or more
  int32_t width;
  int32_t height;  // positive: rows stored bottom-up; negative: top-down
  uint16_t planes;
  uint16_t bit_count;
  uint32_t compression;
  uint32_t size_image;
  int32_t x_pels_per_meter;
  int32_t y_pels_per_meter;
  uint32_t clr_used;
  uint32_t clr_important;
};

struct DibRgbQuad {
  uint8_t blue, green, red, reserved;
};
#pragma pack(pop)

static_assert(sizeof(DibInfoHeader) == 40 && alignof(DibInfoHeader) == 1);
static_assert(sizeof(DibRgbQuad) == 4);

// Bytes of one row: whole bytes of pixels rounded up to 4. Sizes past the
// int32 range come back as they are (callers compare them against a cap).
inline uint64_t DibStride(uint32_t bit_count, uint32_t width) {
  return ((uint64_t{bit_count} * width + 7) / 8 + 3) & ~uint64_t{3};
}

// A fresh uncompressed header: one plane, the given size, depth and colour
// count; the other fields stay as they are (callers start from zeroes).
inline void SetRgbDibHeader(DibInfoHeader& h, int32_t width, int32_t height, uint32_t bit_count, uint32_t colors) {
  h.size = sizeof(DibInfoHeader);
  h.width = width;
  h.height = height;
  h.planes = 1;
  h.bit_count = uint16_t(bit_count);
  h.compression = kDibRgb;
  h.clr_used = colors;
}
