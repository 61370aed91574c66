// Writes the engine's 16-bit HBM pictures into memory, raw or deflated, in
// either row order.
#include <zlib.h>

#include "tools/picwrite/picwrite.h"

namespace picwrite {
namespace {

// Packs 16-bit pixels into padded rows behind a 16-byte header, flipping the row order when asked,
// and can swap the raw rows for one zlib stream preceded by its length. Multi-byte numbers are
// written low byte first through shifts, so the output does not depend on the host's byte order.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> WriteHbm(const HbmSpec& spec, const std::vector<uint16_t>& pixels) {
  // Rounds each row up to a multiple of 4 bytes: width 3 needs 6 bytes and takes 8, the last two
  // staying zero.
  const uint32_t row_bytes = (2 * spec.width + 3) & ~3u;
  std::vector<uint8_t> rows(size_t{row_bytes} * spec.height, 0);
  for (uint32_t y = 0; y < spec.height; ++y) {
    const uint32_t stored = spec.bottom_up ? spec.height - 1 - y : y;
    for (uint32_t x = 0; x < spec.width; ++x) {
      const uint16_t v = pixels[size_t{y} * spec.width + x];
      rows[size_t{stored} * row_bytes + 2 * x] = uint8_t(v);
      rows[size_t{stored} * row_bytes + 2 * x + 1] = uint8_t(v >> 8);
    }
  }
  std::vector<uint8_t> out(16, 0);
  out[0] = 'H';
  out[1] = 'B';
  out[2] = 'M';
  PutU32(out, 4, spec.width);
  PutU32(out, 8, spec.height);
  out[12] = uint8_t((spec.deflated ? 0x10 : 0) | (spec.bottom_up ? 0x20 : 0));
  if (!spec.deflated) {
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
  }
  uLongf packed_size = compressBound(uLong(rows.size()));
  std::vector<uint8_t> packed(packed_size);
  compress(packed.data(), &packed_size, rows.data(), uLong(rows.size()));
  packed.resize(packed_size);
  // The packed length follows the header, so the stream starts at offset 20, while raw rows start
  // at 16.
  out.resize(20);
  PutU32(out, 16, uint32_t(packed.size()));
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

}  // namespace picwrite
