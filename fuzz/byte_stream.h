// A fuzz input read from the front as small numbers and byte runs, each
// reading 0 (or less than asked) once the input is used up.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class ByteStream {
 public:
  ByteStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  uint8_t U8() { return Empty() ? 0 : data_[at_++]; }
  uint16_t U16() {
    const uint16_t low = U8();
    return static_cast<uint16_t>(low | U8() << 8);
  }
  // Up to n bytes.
  std::string Bytes(size_t n) {
    const size_t take = n < size_ - at_ ? n : size_ - at_;
    std::string out(reinterpret_cast<const char*>(data_ + at_), take);
    at_ += take;
    return out;
  }
  // The bytes up to the next stop byte (which is passed over), or the rest.
  std::string Until(char stop) {
    std::string out;
    while (!Empty()) {
      const char c = static_cast<char>(data_[at_++]);
      if (c == stop) break;
      out.push_back(c);
    }
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};
