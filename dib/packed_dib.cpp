// The decoders' owned packed-DIB block and the header size helpers.
#include "dib/packed_dib.h"

#include <cstdlib>
#include <cstring>

// Builds a picture as one zeroed allocation and finds the parts of such a block from its header.
// The header comes first, then the colour table, then the rows, and the size helpers walk the same
// layout for 12-byte core headers too. A refused or failed allocation returns an empty PackedDib,
// which callers must test before using its pointers.
PackedDib PackedDib::Allocate(uint32_t bit_count, int32_t width, int32_t height, uint32_t colors) {
  PackedDib dib;
  if (width <= 0 || height <= 0 || width > kMaxDecodedDimension || height > kMaxDecodedDimension ||
      colors > 256) {
    return dib;
  }
  const uint64_t stride = DibStride(bit_count, uint32_t(width));
  const uint64_t total = sizeof(DibInfoHeader) + uint64_t{colors} * 4 + stride * uint64_t(height);
  // The side limits alone are not enough: 16384 x 16384 at 32 bits would take 1 GiB.
  if (total > kMaxDecodedBytes) return dib;
  // calloc: large blocks come as untouched zero pages.
  dib.data_.reset(static_cast<uint8_t*>(std::calloc(1, size_t(total))));
  if (!dib.data_) return dib;
  dib.size_ = size_t(total);
  dib.stride_ = uint32_t(stride);
  dib.bits_ = dib.data_.get() + sizeof(DibInfoHeader) + size_t{colors} * 4;
  SetRgbDibHeader(*dib.header(), width, height, bit_count, colors);
  return dib;
}

// The block comes from calloc, so it must go back through free, not delete.
void PackedDib::Free::operator()(uint8_t* p) const { std::free(p); }

namespace {

constexpr uint32_t kCoreHeaderSize = 12;

uint32_t DefaultColors(uint32_t bit_count) {
  return bit_count == 1 ? 2 : bit_count == 4 ? 16 : bit_count == 8 ? 256 : 0;
}

}  // namespace

uint32_t DibHeaderColorCount(const void* header) {
  const auto* h = static_cast<const DibInfoHeader*>(header);
  if (h->size == kCoreHeaderSize) {
    uint16_t bit_count;
    // A core header has 16-bit sizes, which puts its bit count at offset 10.
    std::memcpy(&bit_count, static_cast<const uint8_t*>(header) + 10, 2);
    return DefaultColors(bit_count);
  }
  return h->clr_used ? h->clr_used : DefaultColors(h->bit_count);
}

uint32_t DibHeaderPaletteBytes(const void* header) {
  const auto* h = static_cast<const DibInfoHeader*>(header);
  return DibHeaderColorCount(header) * (h->size == kCoreHeaderSize ? 3 : 4);
}

const uint8_t* DibHeaderBits(const void* header) {
  // An 8-bit core header puts the pixels at 12 + 256 * 3 = 780.
  return static_cast<const uint8_t*>(header) + static_cast<const DibInfoHeader*>(header)->size +
         DibHeaderPaletteBytes(header);
}
