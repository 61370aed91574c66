// Packed-DIB descriptor: header checks and row addressing.
#include "dib/dib_bits.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// Reads the header's fields at once, so the caller must first know that sizeof(DibInfoHeader)
// bytes are readable, as Attach checks. Larger headers pass too.
bool IsSupportedDibHeader(const DibInfoHeader* header) {
  if (header->size < sizeof(DibInfoHeader)) return false;
  if (header->compression != kDibRgb && header->compression != kDibBitfields) return false;
  switch (header->bit_count) {
    case 1: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
  }
}

uint32_t DibPaletteCount(const DibInfoHeader* header) {
  switch (header->bit_count) {
    case 1: case 4: case 8:
      // A count of 0 stands for the full table: 16 entries at 4 bits.
      return header->clr_used ? header->clr_used : 1u << header->bit_count;
    case 16: case 32:
      // Saturated: a table that large never fits the bytes there.
      if (header->compression != kDibBitfields) return header->clr_used;
      return header->clr_used > UINT32_MAX - 3 ? UINT32_MAX : header->clr_used + 3;
    default:
      return 0;
  }
}

// Attach does not set owns_header, so memory it points at stays the caller's.
DibBits::~DibBits() {
  if (owns_header) std::free(header);
}

// Every check comes before the first field is written, which is what keeps the descriptor
// unchanged on failure.
int DibBits::Attach(const void* header_bytes, size_t header_size, const void* bits_bytes,
                    size_t bits_size) {
  if (!header_bytes || header_size < sizeof(DibInfoHeader)) return 0;
  auto* h = static_cast<const DibInfoHeader*>(header_bytes);
  // INT32_MIN is refused because Height() could not negate it.
  if (!IsSupportedDibHeader(h) || h->width < 0 || h->height == INT32_MIN) return 0;
  const uint32_t count = DibPaletteCount(h);
  // Summed in 64 bits, so a huge count cannot wrap round and seem to fit.
  const uint64_t table_end = uint64_t{h->size} + uint64_t{count} * 4;
  if (table_end > header_size) return 0;
  const uint64_t stride = DibStride(h->bit_count, uint32_t(h->width));
  const uint64_t rows = uint64_t(h->height < 0 ? -int64_t{h->height} : h->height);
  const uint64_t pixel_bytes = stride * rows;  // both below 2^35: no wrap
  const uint8_t* pixels;
  if (bits_bytes) {
    if (pixel_bytes > bits_size) return 0;
    pixels = static_cast<const uint8_t*>(bits_bytes);
  } else {
    // table_end is known to be at most header_size here, so the subtraction cannot wrap.
    if (pixel_bytes > header_size - table_end) return 0;
    pixels = static_cast<const uint8_t*>(header_bytes) + table_end;
  }
  header = const_cast<DibInfoHeader*>(h);
  bits = const_cast<uint8_t*>(pixels);
  palette_count = count;
  if (h->height < 0) {
    top_row = bits;
    row_step = ptrdiff_t(stride);
  } else {
    // Bottom-up pictures store the top row last: 3 rows of stride 8 give top_row = bits + 16 and
    // row_step = -8, so Row(2) is bits. With no rows, top_row stays at bits.
    top_row = bits + (rows ? rows - 1 : 0) * stride;
    row_step = -ptrdiff_t(stride);
  }
  return 1;
}

// The offset is the size stored in the header, not sizeof, as larger headers push the table back.
const DibRgbQuad* DibBits::Palette() const {
  return reinterpret_cast<const DibRgbQuad*>(reinterpret_cast<const uint8_t*>(header) + header->size);
}

DibRgbQuad* DibBits::MutablePalette() {
  return reinterpret_cast<DibRgbQuad*>(reinterpret_cast<uint8_t*>(header) + header->size);
}

// Without bit fields the masks are five bits each, starting at bits 10, 5 and 0.
DibColorMaskSet DibColorMasks(const DibBits& bits) {
  if (bits.header->compression != kDibBitfields) return {0x7C00, 0x3E0, 0x1F};
  DibColorMaskSet masks;
  // The three masks follow a 40-byte header (they are part of larger ones).
  std::memcpy(&masks, reinterpret_cast<const uint8_t*>(bits.header) + sizeof(DibInfoHeader),
              sizeof masks);
  return masks;
}
