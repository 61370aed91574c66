// Comparing names without regard to the case of ASCII letters, as Windows
// file names, ini keys and archive members are compared. Other bytes,
// CP932 among them, must match exactly.
#pragma once
#include <string_view>

namespace plat {

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace plat
