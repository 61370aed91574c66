// RIFF WAVE parsing, bounded by the image size and the RIFF size.
#include "sound/wave_data.h"

#include <algorithm>
#include <cstring>

#include "base/byte_codec.h"
#include "base/exception_handle.h"

namespace {

bool IsTag(const char (&tag)[4], const char* want) { return std::memcmp(tag, want, 4) == 0; }

// Reads the fields a chunk of its size holds; the rest stay 0.
WaveFormat ReadFormatChunk(ByteReader chunk) {
  WaveFormat f;
  chunk.U16(f.format_tag);
  chunk.U16(f.channels);
  chunk.U32(f.samples_per_sec);
  chunk.U32(f.avg_bytes_per_sec);
  chunk.U16(f.block_align);
  chunk.U16(f.bits_per_sample);
  chunk.U16(f.cb_size);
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

  ByteReader file({image, image ? image_size : 0});
  char riff[4], wave[4];
  uint32_t riff_size = 0;
  if (!file.Bytes(riff, 4) || !file.U32(riff_size) || !file.Bytes(wave, 4) || !IsTag(riff, "RIFF") ||
      !IsTag(wave, "WAVE")) {
    return Fail();
  }
  // Many encoders write a RIFF size past the file's end: the chunks are walked
  // up to whichever end comes first, and each must still be whole.
  const uint64_t end = std::min<uint64_t>(8ull + riff_size, image_size);

  const size_t chunk_bytes = end > file.Pos() ? static_cast<size_t>(end - file.Pos()) : 0;  // a RIFF size below 4 holds none
  ByteReader chunks({image + file.Pos(), chunk_bytes});
  while (chunks.Left() >= 8) {
    char id[4];
    uint32_t chunk_size = 0;
    chunks.Bytes(id, 4);
    chunks.U32(chunk_size);
    if (chunk_size > chunks.Left()) return Fail();
    const uint8_t* body = image + file.Pos() + chunks.Pos();
    if (want_format && IsTag(id, "fmt ")) {
      if (chunk_size < 14) return Fail();
      *format = ReadFormatChunk(ByteReader({body, chunk_size}));
      want_format = false;
    } else if (want_data && IsTag(id, "data")) {
      if (data) *data = body;
      if (size) *size = chunk_size;
      want_data = false;
    }
    if (!want_format && !want_data) return true;
    if (!chunks.Skip(uint64_t{chunk_size} + (chunk_size & 1u))) break;
  }
  return Fail();
}
