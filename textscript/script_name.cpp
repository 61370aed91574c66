// Case-insensitive script names that keep double-byte characters whole.
#include "textscript/script_name.h"

#include "platform/text_encoding.h"

// Folds and compares names byte by byte, stepping over double-byte characters as pairs, because a
// trail byte can have the value of an ASCII letter.
std::string FoldScriptName(std::string_view name) {
  std::string folded(name);
  for (size_t i = 0; i < folded.size(); ++i) {
    if (plat::IsCp932LeadByte(static_cast<unsigned char>(folded[i]))) {
      ++i;  // the trail byte stays as it is
    } else {
      folded[i] = UpperAsciiChar(folded[i]);
    }
  }
  return folded;
}

bool ScriptNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (plat::IsCp932LeadByte(static_cast<unsigned char>(a[i]))) {
      // 0x83 0x41 and 0x83 0x61 therefore differ, though 0x41 and 0x61 alone would match as "A"
      // and "a".
      if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1])) return false;
      ++i;
    } else if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i])) {
      return false;
    }
  }
  return true;
}
