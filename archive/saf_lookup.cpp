// Member lookup in a ".saf" directory tree.
#include "archive/saf_lookup.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/ascii_case.h"
#include "platform/text_encoding.h"

namespace {
// Finds a file by walking the directory tree one path component at a time. Entry 0 is the root
// folder; a folder's First and Size give the range of its children, and each matched folder
// supplies the range for the next component. FindChild pads the component to the stored name width
// and scans that range in order, so the first match wins.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A component left-justified in 20 blanks; longer ones keep their first 20.
void PadName(std::string_view component, char out[kSafNameSize]) {
  std::memset(out, ' ', kSafNameSize);
  std::memcpy(out, component.data(), std::min(component.size(), kSafNameSize));
}

// Compares 20 bytes, folding ASCII letters but keeping double-byte pairs whole.
bool NamesMatch(const char* stored, const char* wanted) {
  for (size_t i = 0; i < kSafNameSize; ++i) {
    auto a = static_cast<unsigned char>(stored[i]), b = static_cast<unsigned char>(wanted[i]);
    // The second byte of a pair can have the value of an ASCII letter: 83 41 and 83 61 (hex) are
    // different characters, so it is compared exactly, not folded.
    if (a == b && plat::IsCp932LeadByte(a) && i + 1 < kSafNameSize) {
      if (stored[i + 1] != wanted[i + 1]) return false;
      ++i;
    } else if (plat::AsciiLower(static_cast<char>(a)) != plat::AsciiLower(static_cast<char>(b))) {
      return false;
    }
  }
  return true;
}

// Searches entries [first, first + n) for a folder (name byte 0 with bit 7
// cleared) or a file (raw name) matching component.
int32_t FindChild(const SafDirEntry* directory, uint32_t first, uint32_t n, std::string_view component,
                  bool folder) {
  char wanted[kSafNameSize];
  PadName(component, wanted);
  // The sum cannot wrap, because FindSafEntry has already checked the range against count.
  for (uint32_t i = first; i < first + n; ++i) {
    const SafDirEntry& e = directory[i];
    if (e.IsFolder() != folder) continue;
    char name[kSafNameSize];
    std::memcpy(name, e.Name, kSafNameSize);
    if (folder) name[0] = static_cast<char>(name[0] & ~kSafFolderBit);
    if (NamesMatch(name, wanted)) return static_cast<int32_t>(i);
  }
  return -1;
}
}  // namespace

int32_t FindSafEntry(const SafDirEntry* directory, int32_t count, const char* name) {
  if (!directory || count <= 0 || !name || !directory[0].IsFolder()) return -1;
  std::string_view path(name);
  if (path.size() >= 2 && path[1] == ':' && plat::AsciiLower(path[0]) >= 'a' && plat::AsciiLower(path[0]) <= 'z')
    path.remove_prefix(2);  // a drive

  uint32_t first = directory[0].First, n = directory[0].Size;
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    // A pair's second byte can be 5C (hex), the backslash, so both bytes are skipped to keep it
    // from splitting the name.
    if (plat::IsCp932LeadByte(static_cast<unsigned char>(path[i]))) {
      ++i;
      continue;
    }
    if (!IsSeparator(path[i])) continue;
    // Added in 64 bits because the values come from the directory: first 0xFFFFFFFF with n 2 would
    // wrap to 1 in 32 bits and pass.
    if (uint64_t{first} + n > static_cast<uint64_t>(count)) return -1;
    int32_t folder = FindChild(directory, first, n, path.substr(start, i - start), true);
    if (folder < 0) return -1;
    first = directory[folder].First;
    n = directory[folder].Size;
    start = i + 1;
  }
  if (uint64_t{first} + n > static_cast<uint64_t>(count)) return -1;
  return FindChild(directory, first, n, path.substr(start), false);
}
