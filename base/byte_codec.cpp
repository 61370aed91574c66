// Little-endian reads with bounds checks and the matching writes.
#include "base/byte_codec.h"

#include <cstring>

// Builds integers byte by byte, lowest byte first, so results don't depend on the host's byte
// order. Each read checks Left() before touching the span and advances pos_ only on success, so a
// caller can try a different read after a failure. Writes append to one string and report no
// failure.
bool ByteReader::U8(uint8_t& value) {
  if (Left() < 1) return false;
  value = bytes_[pos_++];
  return true;
}

bool ByteReader::U16(uint16_t& value) {
  if (Left() < 2) return false;
  value = static_cast<uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
  pos_ += 2;
  return true;
}

bool ByteReader::U32(uint32_t& value) {
  if (Left() < 4) return false;
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would shift
  // into the sign bit.
  value = uint32_t{bytes_[pos_]} | uint32_t{bytes_[pos_ + 1]} << 8 | uint32_t{bytes_[pos_ + 2]} << 16 |
          uint32_t{bytes_[pos_ + 3]} << 24;
  pos_ += 4;
  return true;
}

bool ByteReader::I32(int32_t& value) {
  uint32_t raw;
  if (!U32(raw)) return false;
  value = static_cast<int32_t>(raw);
  return true;
}

bool ByteReader::Bytes(void* out, size_t count) {
  // Comparing with Left() avoids pos_ + count, which could wrap for a huge count.
  if (Left() < count) return false;
  if (count) std::memcpy(out, bytes_.data() + pos_, count);
  pos_ += count;
  return true;
}

bool ByteReader::Skip(size_t count) {
  if (Left() < count) return false;
  pos_ += count;
  return true;
}

bool ByteReader::CString(std::string& text) {
  if (Left() == 0) return false;
  const uint8_t* start = bytes_.data() + pos_;
  const void* end = std::memchr(start, 0, Left());
  if (!end) return false;
  size_t length = static_cast<size_t>(static_cast<const uint8_t*>(end) - start);
  text.assign(reinterpret_cast<const char*>(start), length);
  // The terminator is consumed too: "ab" moves the position by 3.
  pos_ += length + 1;
  return true;
}

void ByteWriter::U16(uint16_t value) {
  out_.push_back(static_cast<char>(value & 0xFF));
  out_.push_back(static_cast<char>(value >> 8));
}

void ByteWriter::U32(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void ByteWriter::Bytes(const void* data, size_t count) { out_.append(static_cast<const char*>(data), count); }

void ByteWriter::CString(std::string_view text) {
  out_.append(text);
  out_.push_back('\0');
}
