// Field-by-field little-endian coding of ".saf" directory entries.
#include "archive/saf_format.h"

#include <cstring>

namespace {
uint32_t GetU32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

SafDirEntry DecodeSafEntry(const uint8_t* bytes) {
  SafDirEntry entry;
  std::memcpy(entry.Name, bytes, kSafNameSize);
  entry.First = GetU32(bytes + 20);
  entry.StoredSize = GetU32(bytes + 24);
  entry.Size = GetU32(bytes + 28);
  return entry;
}

void EncodeSafEntry(const SafDirEntry& entry, uint8_t* bytes) {
  std::memcpy(bytes, entry.Name, kSafNameSize);
  PutU32(bytes + 20, entry.First);
  PutU32(bytes + 24, entry.StoredSize);
  PutU32(bytes + 28, entry.Size);
}
