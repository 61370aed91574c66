// PackedDib: the one owned block the picture decoders return (header, colour
// table, bottom-up rows padded to 4 bytes), and the header size helpers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dib/dib_header.h"

// Decoders refuse pictures beyond these.
constexpr int32_t kMaxDecodedDimension = 16384;
constexpr size_t kMaxDecodedBytes = size_t{512} << 20;

class PackedDib {
 public:
  PackedDib() = default;

  // A zero-filled block with its header filled (size 40, one plane, height
  // positive, clr_used = colors); empty when a size is 0 or past the caps.
  static PackedDib Allocate(uint32_t bit_count, int32_t width, int32_t height, uint32_t colors);

  explicit operator bool() const { return data_ != nullptr; }
  uint8_t* data() const { return data_.get(); }
  size_t size() const { return size_; }
  DibInfoHeader* header() const { return reinterpret_cast<DibInfoHeader*>(data_.get()); }
  DibRgbQuad* palette() const { return reinterpret_cast<DibRgbQuad*>(data_.get() + sizeof(DibInfoHeader)); }
  uint8_t* bits() const { return bits_; }
  uint32_t stride() const { return stride_; }
  // Row y counted from the top of the picture (stored bottom-up).
  uint8_t* TopDownRow(int32_t y) const { return bits_ + size_t(header()->height - 1 - y) * stride_; }

 private:
  struct Free {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t, Free> data_;
  size_t size_ = 0;
  uint8_t* bits_ = nullptr;
  uint32_t stride_ = 0;
};

// Colour entries of a 40-byte (or larger) or 12-byte core header: clr_used
// when nonzero, else 2, 16 or 256 for 1, 4 or 8 bits, else 0.
uint32_t DibHeaderColorCount(const void* header);
// Colour table bytes: 4 per entry, 3 for a core header.
uint32_t DibHeaderPaletteBytes(const void* header);
// The pixels after the header and its colour table.
const uint8_t* DibHeaderBits(const void* header);
