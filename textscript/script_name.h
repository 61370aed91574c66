// Comparing script names (labels, variables, scenes): ASCII letters without
// regard to case, Shift-JIS double-byte characters whole.
#pragma once
#include <string>
#include <string_view>

// The name with its single-byte ASCII letters upper-cased; the trail byte of
// a double-byte character is never touched.
std::string FoldScriptName(std::string_view name);

bool ScriptNamesEqual(std::string_view a, std::string_view b);

constexpr bool IsAsciiDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char UpperAsciiChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Upper-cases ASCII letters in place (identifiers hold ASCII only).
inline void UpperAscii(std::string& text) {
  for (char& c : text) c = UpperAsciiChar(c);
}
