// Field-by-field little-endian coding of ".saf" directory entries.
#include "archive/saf_format.h"

#include <cstring>

#include "base/byte_codec.h"

// Codes entries field by field as name, First, StoredSize and Size (20 + 4 + 4 + 4 = 32 bytes), so
// struct padding and the machine's byte order never reach the file.
SafDirEntry DecodeSafEntry(const uint8_t* bytes) {
  SafDirEntry entry;
  ByteReader in({bytes, kSafEntrySize});
  in.Bytes(entry.Name, kSafNameSize);
  in.U32(entry.First);
  in.U32(entry.StoredSize);
  in.U32(entry.Size);
  return entry;
}

// Fields must go out in the order DecodeSafEntry reads them; bytes needs room for 32.
void EncodeSafEntry(const SafDirEntry& entry, uint8_t* bytes) {
  ByteWriter out;
  out.Bytes(entry.Name, kSafNameSize);
  out.U32(entry.First);
  out.U32(entry.StoredSize);
  out.U32(entry.Size);
  std::memcpy(bytes, out.Data().data(), kSafEntrySize);
}
