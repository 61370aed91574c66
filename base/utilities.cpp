// Small shared helpers.
#include "base/utilities.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/path_resolve.h"
#include "platform/text_encoding.h"

namespace {
// Holds the random generator's state, byte swapping, whole-file access and path composition. The
// file helpers first pass a name through plat::ResolvePath and accept only regular files.
// ComposePath relies on FolderEnd to find separators without mistaking half of a double-byte
// character for one. The seed is shared by all callers and has no lock.
uint32_t g_seed = 1;
}

int32_t Random() {
  g_seed = g_seed * 214013u + 2531011u;
  // Yields 0 to 32767 from the upper bits; from seed 1 the state becomes 2745024 and the first
  // result is 41.
  return static_cast<int32_t>((g_seed >> 16) & 0x7FFF);
}

void ResetRandom() { g_seed = 1; }


void SwapBytes(void* a, void* b, size_t length) {
  auto* pa = static_cast<uint8_t*>(a);
  auto* pb = static_cast<uint8_t*>(b);
  for (size_t i = 0; i < length; ++i) std::swap(pa[i], pb[i]);
}

int FileExists(const std::string& name) {
  std::string path = plat::ResolvePath(name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::fclose(f);
  return 1;
}

uint8_t* ReadWholeFile(const std::string& name, uint8_t* buffer, size_t capacity, size_t* size,
                       std::unique_ptr<uint8_t[]>* owned) {
  std::string path = plat::ResolvePath(name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  size_t length = static_cast<size_t>(st.st_size);
  uint8_t* data = buffer;
  std::unique_ptr<uint8_t[]> fresh;
  // With neither buffer nor capacity there is no limit; a buffer with capacity 0 accepts only an
  // empty file.
  if ((buffer || capacity) && length > capacity) {
    std::fclose(f);
    return nullptr;
  }
  if (!buffer) {
    if (!owned) {
      std::fclose(f);
      return nullptr;
    }
    fresh.reset(new uint8_t[length ? length : 1]);
    data = fresh.get();
  }
  size_t got = length ? std::fread(data, 1, length, f) : 0;
  std::fclose(f);
  // On a short read size and owned stay unchanged and a fresh buffer is freed, but a caller's
  // buffer may be partly overwritten.
  if (got != length) return nullptr;
  if (size) *size = length;
  if (!buffer) *owned = std::move(fresh);
  return data;
}

namespace {
// Index just past the last separator, treating a backslash as one only outside
// a double-byte pair.
size_t FolderEnd(const std::string& path) {
  size_t end = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // A trail byte can equal the backslash, as in 0x83 0x5C, so the pair is skipped whole.
    if (plat::IsCp932LeadByte(c) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (c == '/' || c == '\\') end = i + 1;
  }
  return end;
}
}  // namespace

std::string ComposePath(const std::string& source, const char* drive, const char* folder,
                        const char* name, const char* extension) {
  size_t folder_end = FolderEnd(source);
  std::string dir = source.substr(0, folder_end);
  std::string base = source.substr(folder_end);
  std::string ext;
  size_t dot = base.rfind('.');
  // Only the last dot splits: "a.b.c" gives ".c", while ".ini" stays a name without an extension.
  if (dot != std::string::npos && dot != 0) {
    ext = base.substr(dot);
    base.resize(dot);
  }
  std::string prefix;
  if (drive) prefix = drive;
  if (folder) {
    dir = folder;
    // FolderEnd equals the length only when the folder already ends in a real separator, so none
    // is doubled.
    if (!dir.empty() && FolderEnd(dir) != dir.size()) dir += '/';
  }
  if (name) base = name;
  if (extension) {
    ext = extension;
    // "png" and ".png" give the same result; an empty extension removes the old one, and null
    // keeps it.
    if (!ext.empty() && ext[0] != '.') ext.insert(ext.begin(), '.');
  }
  return prefix + dir + base + ext;
}
