// Packed DIBs of 8, 16, 24 or 32 bits converted into a bitmap's own format:
// x1r5g5b5 with the transparency flag, or B, G, R, T.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "presenter/bitmap.h"
#include "presenter/pixel_access.h"

namespace scr {
namespace {

struct Colour {
  uint8_t b, g, r;
  bool transparent;  // 16 bits: bit 15; 32 bits: alpha 0
  uint8_t t;         // the T byte of the 32-bit form
};

inline uint16_t Pack555(const Colour& c) {
  return uint16_t((c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3 | (c.transparent ? 0x8000 : 0));
}

// A header whose size holds the three bit-field masks (else they follow it).
constexpr uint32_t kHeaderWithMasks = sizeof(DibInfoHeader) + 12;

// Bit fields with the masks of the plain rows of their depth (x1r5g5b5, or
// B, G, R bytes), which read as those rows.
bool HasPlainMasks(const DibInfoHeader* header, size_t header_size) {
  if (header_size < kHeaderWithMasks) return false;
  const uint8_t* masks = reinterpret_cast<const uint8_t*>(header) + sizeof(DibInfoHeader);
  const uint32_t red = Load32(masks), green = Load32(masks + 4), blue = Load32(masks + 8);
  if (header->bit_count == 16) return red == 0x7C00 && green == 0x3E0 && blue == 0x1F;
  if (header->bit_count == 32) return red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
  return false;
}

inline uint8_t Widen5(uint32_t c) { return uint8_t((c << 3) | (c & 7)); }

// Pixel x of a source row; 8-bit indexes past the colour table are black.
inline Colour ReadPixel(const uint8_t* row, int32_t x, uint32_t bpp, const uint8_t* table, uint32_t entries) {
  switch (bpp) {
    case 8: {
      const uint32_t i = row[x];
      if (i >= entries) return {0, 0, 0, false, 0};
      const uint8_t* e = table + 4 * i;
      return {e[0], e[1], e[2], false, 0};
    }
    case 16: {
      const uint16_t v = Load16(row + 2 * x);
      const bool flag = (v & 0x8000) != 0;
      return {Widen5(v & 31), Widen5((v >> 5) & 31), Widen5((v >> 10) & 31), flag, uint8_t(flag ? 255 : 0)};
    }
    case 24: {
      const uint8_t* p = row + 3 * x;
      return {p[0], p[1], p[2], false, 0};
    }
    default: {
      const uint8_t* p = row + 4 * x;
      return {p[0], p[1], p[2], p[3] == 0, uint8_t(255 - p[3])};
    }
  }
}

}  // namespace

int Bitmap::ConvertTo555(const DibInfoHeader* header, size_t header_size, const uint8_t* bits, size_t bits_size) {
  return depth_ == 16 ? ConvertFrom(header, header_size, bits, bits_size) : 0;
}

int Bitmap::ConvertTo32(const DibInfoHeader* header, size_t header_size, const uint8_t* bits, size_t bits_size) {
  return depth_ == 32 ? ConvertFrom(header, header_size, bits, bits_size) : 0;
}

int Bitmap::ConvertFrom(const DibInfoHeader* header, size_t header_size, const uint8_t* bits, size_t bits_size) {
  if (!header || header_size < sizeof(DibInfoHeader) || header->size < sizeof(DibInfoHeader) ||
      header->size > header_size) {
    return 0;
  }
  // The bitmap is made first: a picture refused below leaves it blank.
  const int32_t width = header->width;
  const int64_t height = header->height < 0 ? -int64_t{header->height} : header->height;
  const int created = Create(width, int32_t(std::min<int64_t>(height, INT32_MAX)));
  if (height == 0) return 1;  // nothing to convert
  if (!created) return 0;

  const uint32_t bpp = header->bit_count;
  if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
  const bool bitfields = header->compression == kDibBitfields;
  if (header->compression != kDibRgb && !(bitfields && HasPlainMasks(header, header_size))) return 0;

  const uint32_t entries = bpp == 8 ? (header->clr_used ? header->clr_used : 256) : 0;
  // Masks that are not part of the header follow it.
  const uint32_t masks_after = bitfields && header->size < kHeaderWithMasks ? 3 : 0;
  const uint64_t table_end = uint64_t{header->size} + (uint64_t{entries} + masks_after) * 4;
  if (table_end > header_size) return 0;
  const uint8_t* table = reinterpret_cast<const uint8_t*>(header) + header->size;
  if (!bits) {
    bits = reinterpret_cast<const uint8_t*>(header) + table_end;
    bits_size = header_size - size_t(table_end);
  }
  const uint64_t stride = ((uint64_t{bpp} * uint32_t(width)) / 8 + 3) & ~uint64_t{3};
  if (stride * uint64_t(height) > bits_size) return 0;

  for (int32_t y = 0; y < int32_t(height); ++y) {
    const int64_t stored = header->height > 0 ? height - 1 - y : y;
    const uint8_t* src = bits + uint64_t(stored) * stride;
    uint8_t* dst = PixelAddress(0, y);
    if (depth_ == 16 && bpp == 16) {
      std::memcpy(dst, src, size_t{2} * uint32_t(width));
      continue;
    }
    for (int32_t x = 0; x < width; ++x) {
      const Colour c = ReadPixel(src, x, bpp, table, entries);
      if (depth_ == 16) {
        Store16(dst + 2 * x, Pack555(c));
      } else {
        const uint8_t px[4] = {c.b, c.g, c.r, c.t};
        std::memcpy(dst + 4 * x, px, 4);
      }
    }
  }
  return 1;
}

}  // namespace scr
