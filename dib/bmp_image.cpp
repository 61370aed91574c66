// The BMP helpers over file images and packed DIBs in memory.
#include "dib/bmp_image.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Finds and checks the pixels of BMP images held in memory, and copies them into sections that own
// their storage. GetBmpBits works the pixel position out from the header fields, while
// BmpInfoAndStride takes it from the file header. CreateBitmapFromBmp goes through
// CreateDibSectionFromBmp, which needs BmpInfoAndStride to run first: that call writes size_image
// into the caller's buffer, and the copy uses it as its byte count.
constexpr size_t kFileHeaderSize = 14;

bool IsFileHeader(const uint8_t* p, size_t left) {
  return left >= kFileHeaderSize && p[0] == 'B' && p[1] == 'M';
}

uint64_t RowBytes(const DibInfoHeader& h) {
  // Widened before negating, so even INT32_MIN has a positive counterpart. A top-down height of -2
  // counts as 2 rows.
  const uint64_t rows = uint64_t(h.height < 0 ? -int64_t{h.height} : h.height);
  return DibStride(h.bit_count, uint32_t(h.width)) * rows;
}

}  // namespace

std::unique_ptr<DibSection> DibSection::Make(const uint8_t* header_block, size_t header_size,
                                             const uint8_t* pixels, size_t pixel_bytes) {
  std::unique_ptr<DibSection> section(new DibSection);
  // An empty header block still asks for one byte, so a null result can only mean that the
  // allocation failed.
  auto* header_copy = static_cast<uint8_t*>(std::malloc(header_size ? header_size : 1));
  // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes become 128. The
  // member takes the buffer at once, so the destructor frees it on either null return below.
  section->pixels_ = static_cast<uint8_t*>(std::aligned_alloc(64, (pixel_bytes + 63) & ~size_t{63}));
  section->owns_header = true;
  section->header = reinterpret_cast<DibInfoHeader*>(header_copy);
  if (!header_copy || !section->pixels_) return nullptr;
  std::memcpy(header_copy, header_block, header_size);
  std::memcpy(section->pixels_, pixels, pixel_bytes);
  if (!section->Attach(header_copy, header_size, section->pixels_, pixel_bytes)) return nullptr;
  return section;
}

DibSection::~DibSection() { std::free(pixels_); }

const uint8_t* GetBmpBits(const uint8_t* image, size_t size) {
  const uint8_t* p = image;
  const uint8_t* end = image + size;
  while (IsFileHeader(p, size_t(end - p))) p += kFileHeaderSize;
  if (size_t(end - p) < sizeof(DibInfoHeader)) return nullptr;
  DibInfoHeader h;
  std::memcpy(&h, p, sizeof h);
  // RowBytes casts the width to unsigned, where -1 would count as 4294967295 pixels.
  if (h.size < sizeof(DibInfoHeader) || h.width < 0 || h.height == INT32_MIN) return nullptr;
  uint64_t offset = h.size;
  // Bit-field masks follow a 40-byte header; larger headers hold them.
  if (h.compression == kDibBitfields && h.size == sizeof(DibInfoHeader)) offset += 12;
  // A clr_used of 0 means a full table: 16 entries, or 64 bytes, at 4 bits.
  if (h.bit_count <= 8) offset += 4 * uint64_t(h.clr_used ? h.clr_used : 1u << h.bit_count);
  if (offset + RowBytes(h) > uint64_t(end - p)) return nullptr;
  return p + offset;
}

DibInfoHeader* BmpInfoAndStride(uint8_t* bmp, size_t size, uint32_t* bits_offset, uint32_t* stride) {
  if (size < kFileHeaderSize + sizeof(DibInfoHeader)) return nullptr;
  auto* h = reinterpret_cast<DibInfoHeader*>(bmp + kFileHeaderSize);
  if (!IsSupportedDibHeader(h) || h->width <= 0 || h->height == 0 || h->height == INT32_MIN) {
    return nullptr;
  }
  uint32_t offset;
  // Copied bytewise because the field, at byte 10, need not be aligned for a 32-bit read.
  std::memcpy(&offset, bmp + 10, 4);
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which round up to 3 words, or 12
  // bytes.
  const uint64_t row = ((uint64_t{h->bit_count} * uint32_t(h->width) + 31) / 32) * 4;
  const uint64_t image_size = RowBytes(*h);  // |height| rows, also for top-down files
  // The first test also keeps offset - kFileHeaderSize in CreateDibSectionFromBmp from wrapping.
  // The second makes the cast to size_image lossless.
  if (offset < kFileHeaderSize + h->size || image_size > UINT32_MAX || offset + image_size > size) {
    return nullptr;
  }
  h->size_image = uint32_t(image_size);
  if (bits_offset) *bits_offset = offset;
  if (stride) *stride = uint32_t(row);
  return h;
}

bool CreateDibSectionFromBmp(uint8_t* bmp, size_t size, BmpSection& out) {
  uint32_t offset = 0, stride = 0;
  DibInfoHeader* h = BmpInfoAndStride(bmp, size, &offset, &stride);
  if (!h) return false;
  // The header block is everything between the file header and the pixels, so masks and colour
  // table come along.
  out.bitmap = DibSection::Make(bmp + kFileHeaderSize, offset - kFileHeaderSize, bmp + offset,
                                h->size_image);
  out.stride = stride;
  out.pixels = out.bitmap ? out.bitmap->bits : nullptr;
  return out.bitmap != nullptr;
}

std::unique_ptr<DibSection> CreateBitmapFromBmp(uint8_t* bmp, size_t size, bool) {
  BmpSection section;
  if (!CreateDibSectionFromBmp(bmp, size, section)) return nullptr;
  return std::move(section.bitmap);
}
