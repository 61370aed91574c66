// Bitmap::SaveBmp: a 24-bit BMP file of the pixels in memory order, written
// through the atomic file write.
#include <string>

#include "platform/file_write.h"
#include "presenter/bitmap.h"
#include "presenter/pixel_access.h"

namespace scr {
namespace {

// The whole file is built in a string, low byte first, and handed over in one write. Rows go out
// in memory order and the header carries the signed height, so top-down and bottom-up bitmaps both
// come out upright without reordering.
void PutU16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

int Bitmap::SaveBmp(const std::string& path) {
  const int32_t width = Width(), height = Height();
  const uint32_t rows = uint32_t(AbsHeight());
  // Width 3 gives 9 bytes, padded to 12.
  const uint32_t row_bytes = (3 * uint32_t(width) + 3) & ~3u;
  std::string out;
  out.reserve(54 + size_t{rows} * row_bytes);
  out += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header.
  PutU32(out, 54 + rows * row_bytes);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, uint32_t(width));
  PutU32(out, uint32_t(height));
  PutU16(out, 1);
  PutU16(out, 24);
  for (int i = 0; i < 6; ++i) PutU32(out, 0);  // compression, image size, resolutions, colour counts

  if (HasPixels() && (depth_ == 16 || depth_ == 32)) {
    for (uint32_t y = 0; y < rows; ++y) {
      const uint8_t* row = Bits() + size_t{y} * Stride();
      for (int32_t x = 0; x < width; ++x) {
        if (depth_ == 16) {
          const uint16_t v = Load16(row + 2 * x);
          // Blue, green, red, the byte order of BMP. A level of 31 widens to 255 and 16 to 128;
          // bit 15, the transparency, is dropped.
          for (int shift : {0, 5, 10}) {
            const uint32_t c = (v >> shift) & 31;
            out += char((c << 3) | (c & 7));
          }
        } else {
          // The fourth byte, T, is left out.
          out.append(reinterpret_cast<const char*>(row + 4 * x), 3);
        }
      }
      out.append(row_bytes - 3 * uint32_t(width), '\0');
    }
  }
  return plat::WriteFileAtomically(path, out) ? 1 : 0;
}

}  // namespace scr
