// CP932 (Shift-JIS as Windows writes it) helpers. Engine strings are CP932;
// the platform converts to UTF-8 only where it meets the host.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// True for a CP932 lead byte (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsCp932LeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Conversions through iconv "CP932". Unconvertible bytes become '?'.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Length of text cut to at most max_bytes without splitting a double-byte
// pair; a lead byte that ends the text, half a character, is cut off too.
size_t Cp932CutLength(std::string_view text, size_t max_bytes);

}  // namespace plat
