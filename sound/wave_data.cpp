// RIFF WAVE parsing, bounded by the image size and the RIFF size.
#include "sound/wave_data.h"

#include <algorithm>
#include <cstring>

#include "app/exception_handle.h"

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// Reads the fields a chunk of `size` bytes holds; the rest stay 0.
WaveFormat ReadFormatChunk(const uint8_t* p, uint32_t size) {
  WaveFormat f;
  f.format_tag = U16(p);
  f.channels = U16(p + 2);
  f.samples_per_sec = U32(p + 4);
  f.avg_bytes_per_sec = U32(p + 8);
  f.block_align = U16(p + 12);
  if (size >= 16) f.bits_per_sample = U16(p + 14);
  if (size >= 18) f.cb_size = U16(p + 16);
  return f;
}

bool Fail() {
  DebugPrint("Could not parse wave resource!\n");
  return false;
}

}  // namespace

bool ParseWave(const uint8_t* image, size_t image_size, WaveFormat* format, const uint8_t** data, uint32_t* size) {
  if (format) *format = WaveFormat{};
  if (data) *data = nullptr;
  if (size) *size = 0;
  bool want_format = format != nullptr;
  bool want_data = data != nullptr || size != nullptr;

  if (!image || image_size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) {
    return Fail();
  }
  // Many encoders write a RIFF size past the file's end: the chunks are walked
  // up to whichever end comes first, and each must still be whole.
  const uint64_t end = std::min<uint64_t>(8ull + U32(image + 4), image_size);

  uint64_t pos = 12;
  while (pos + 8 <= end) {
    const uint8_t* header = image + pos;
    const uint32_t chunk_size = U32(header + 4);
    const uint64_t body = pos + 8;
    if (body + chunk_size > end) return Fail();
    if (want_format && std::memcmp(header, "fmt ", 4) == 0) {
      if (chunk_size < 14) return Fail();
      *format = ReadFormatChunk(image + body, chunk_size);
      want_format = false;
    } else if (want_data && std::memcmp(header, "data", 4) == 0) {
      if (data) *data = image + body;
      if (size) *size = chunk_size;
      want_data = false;
    }
    if (!want_format && !want_data) return true;
    pos = body + chunk_size + (chunk_size & 1u);
  }
  return Fail();
}
