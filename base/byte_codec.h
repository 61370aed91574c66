// Little-endian field codec of every file format: a bounds-checked reader
// over a byte span, which every reader of file bytes decodes through, and an
// appending writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Every read checks the bytes that are left; a failed read leaves the
// position where it was and returns false.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool U8(uint8_t& value);
  bool U16(uint16_t& value);
  bool U32(uint32_t& value);
  bool I32(int32_t& value);
  bool Bytes(void* out, size_t count);
  bool Skip(size_t count);
  // A NUL-terminated text of any length; false when no terminator is left.
  bool CString(std::string& text);

  size_t Pos() const { return pos_; }
  size_t Left() const { return bytes_.size() - pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

class ByteWriter {
 public:
  void U16(uint16_t value);
  void U32(uint32_t value);
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void Bytes(const void* data, size_t count);
  void Zeros(size_t count) { out_.append(count, '\0'); }
  // The text and its terminator.
  void CString(std::string_view text);

  const std::string& Data() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};
