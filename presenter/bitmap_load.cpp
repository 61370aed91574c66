// Bitmap::Load of BMP, PNG and HBM pictures, and the HBM reader: the
// engine's own 16-bit format, raw or deflated rows in either order.
#include <zlib.h>

#include <cstring>
#include <memory>

#include "archive/archive.h"
#include "base/byte_codec.h"
#include "base/exception_handle.h"
#include "base/utilities.h"
#include "dib/bmp_image.h"
#include "dib/png_decoder.h"
#include "presenter/bitmap.h"

namespace scr {
namespace {

// Load fetches the bytes from an archive or the disk, and LoadImage picks a reader by their first
// characters. BMP and PNG pictures become a DIB that Convert translates to the bitmap's depth. HBM
// rows are already in the 16-bit layout, so LoadHbm checks the sizes, calls Create and fills the
// pixel buffer directly, reversing the rows where needed.
constexpr size_t kHbmHeaderSize = 16;
constexpr size_t kHbmDeflatedHeaderSize = 20;
constexpr uint8_t kHbmDeflated = 0x10;
constexpr uint8_t kHbmBottomUp = 0x20;

// Inflates exactly one zlib stream into out; false unless it reaches its end.
bool InflateRows(const uint8_t* in, uint32_t in_size, uint8_t* out, uint64_t out_size) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = in_size;
  z.next_out = out;
  z.avail_out = uInt(out_size);
  int result;
  // Z_OK means progress with more to do. Input that runs out, or a full output buffer, ends the
  // loop with another code, so a truncated stream is reported as failure.
  while ((result = inflate(&z, Z_NO_FLUSH)) == Z_OK) {
  }
  inflateEnd(&z);
  return result == Z_STREAM_END;
}

void ReverseRows(uint8_t* bits, uint32_t stride, int32_t height) {
  // Stops at the middle: with 5 rows, 0 and 4 then 1 and 3 are swapped, and row 2 stays.
  for (int32_t i = 0; i < height / 2; ++i) {
    SwapBytes(bits + size_t(i) * stride, bits + size_t(height - 1 - i) * stride, stride);
  }
}

}  // namespace

int Bitmap::LoadHbm(const uint8_t* data, size_t size) {
  if (depth_ != 16 || !data || size < kHbmHeaderSize || std::memcmp(data, "HBM", 3) != 0) return 0;
  ByteReader header({data, size});
  uint32_t width = 0, height = 0;
  uint8_t flags = 0;
  header.Skip(4);  // "HBM" and an unused byte
  header.U32(width);
  header.U32(height);
  header.U8(flags);
  if (width == 0 || height == 0 || width > uint32_t(kMaxBitmapDimension) || height > uint32_t(kMaxBitmapDimension)) {
    return 0;
  }
  // Rows are padded to 4 bytes: width 5 needs 10 and takes 12.
  const uint32_t row_bytes = (2 * width + 3) & ~3u;
  const uint64_t total = uint64_t{row_bytes} * height;
  uint32_t stream_size = 0;
  if (flags & kHbmDeflated) {
    // The reader stands at 13 after the flags, so 3 bytes are skipped to reach the stream size at
    // 16.
    if (!header.Skip(kHbmHeaderSize - header.Pos()) || !header.U32(stream_size)) return 0;
    // Added in 64 bits, so a huge stream_size cannot wrap round and pass.
    if (kHbmDeflatedHeaderSize + uint64_t{stream_size} > size) return 0;
  } else if (kHbmHeaderSize + total > size) {
    return 0;
  }
  // The old picture is dropped only after the size checks. If inflating then fails, the new
  // dimensions remain although the result is 0.
  if (!Create(int32_t(width), int32_t(height))) return 0;

  const bool file_bottom_up = (flags & kHbmBottomUp) != 0;
  // The positive height given to Create makes Pitch negative, so rows are reversed when the file
  // lacks the bottom-up flag.
  const bool reverse = (Pitch() < 0) != file_bottom_up;
  uint8_t* bits = Bits();
  if (flags & kHbmDeflated) {
    if (!InflateRows(data + kHbmDeflatedHeaderSize, stream_size, bits, total)) return 0;
    // Inflated rows arrive in file order and are turned round in place, while raw rows below are
    // copied straight to their final position.
    if (reverse) ReverseRows(bits, row_bytes, int32_t(height));
  } else if (!reverse) {
    std::memcpy(bits, data + kHbmHeaderSize, total);
  } else {
    for (uint32_t i = 0; i < height; ++i) {
      std::memcpy(bits + uint64_t{height - 1 - i} * row_bytes, data + kHbmHeaderSize + uint64_t{i} * row_bytes,
                  row_bytes);
    }
  }
  return 1;
}

int Bitmap::Load(Archive* archive, const char* name) {
  if (!name) return 0;
  std::unique_ptr<uint8_t[]> owned;
  size_t size = 0;
  if (archive) {
    // A missing, empty or unreadable member fails like a missing file.
    int32_t n = 0;
    try {
      owned.reset(LoadFile(archive, name, nullptr, &n));
    } catch (const ExceptionHandle&) {
      return 0;
    }
    size = size_t(n);
  } else if (!ReadWholeFile(name, nullptr, 0, &size, &owned)) {
    return 0;
  }
  return owned ? LoadImage(owned.get(), size) : 0;
}

int Bitmap::LoadImage(uint8_t* data, size_t size) {
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    uint32_t bits_offset = 0;
    const DibInfoHeader* header = BmpInfoAndStride(data, size, &bits_offset, nullptr);
    if (!header || bits_offset > size) return 0;
    // The info header starts after the 14-byte file header, so that much less is readable from it.
    return Convert(header, size - 14, data + bits_offset, size - bits_offset);
  }
  if (size >= 4 && std::memcmp(data + 1, "PNG", 3) == 0) {
    const PackedDib dib = DecodePng(data, size);
    if (!dib) return 0;
    // Null bits make Convert look for the pixels right after the header and colour table.
    return Convert(dib.header(), dib.size(), nullptr, 0);
  }
  if (size >= 3 && std::memcmp(data, "HBM", 3) == 0) return LoadHbm(data, size);
  return 0;
}

}  // namespace scr
