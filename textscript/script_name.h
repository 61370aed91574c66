// Comparing script names (labels, variables, scenes): ASCII letters without
// regard to case, Shift-JIS double-byte characters whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

// The name with its single-byte ASCII letters upper-cased; the trail byte of
// a double-byte character is never touched.
std::string FoldScriptName(std::string_view name);

bool ScriptNamesEqual(std::string_view a, std::string_view b);

constexpr bool IsAsciiDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char UpperAsciiChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// A hash (FNV-1a) of the name as FoldScriptName gives it, so that names
// ScriptNamesEqual holds equal hash alike.
inline size_t ScriptNameHash(std::string_view name) {
  uint64_t hash = 14695981039346656037u;
  auto mix = [&hash](char c) { hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u; };
  for (size_t i = 0; i < name.size(); ++i) {
    if (plat::IsCp932LeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size()) {
      mix(name[i]);
      mix(name[++i]);  // the trail byte as it is
    } else {
      mix(UpperAsciiChar(name[i]));
    }
  }
  return static_cast<size_t>(hash);
}

// Hash and equality of script names for unordered containers, which then
// look names up without folding a copy.
struct ScriptNameHasher {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return ScriptNameHash(name); }
};
struct ScriptNameEquals {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return ScriptNamesEqual(a, b); }
};

// Upper-cases ASCII letters in place (identifiers hold ASCII only); text is
// a std::string or a TokenText.
template <typename Text>
void UpperAscii(Text& text) {
  for (char& c : text) c = UpperAsciiChar(c);
}
