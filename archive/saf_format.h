// The ".saf" file layout shared by the reader and the packer: header, 32-byte
// directory entries, 2048-byte sectors and the 0x0501 entry scrambling.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr uint16_t kSafVersionPlain = 0x0500;
inline constexpr uint16_t kSafVersionScrambled = 0x0501;
inline constexpr size_t kSafHeaderSize = 4;     // u16 version, u16 entry count
inline constexpr size_t kSafEntrySize = 32;
inline constexpr size_t kSafNameSize = 20;      // blank-padded, no terminator
inline constexpr uint64_t kSafSectorSize = 2048;
inline constexpr uint8_t kSafFolderBit = 0x80;  // in name byte 0
// Start of the per-entry XOR counter of scrambled directories.
inline constexpr uint8_t kSafScrambleStart = 0x5A;

// One directory entry as held in memory. Field meanings differ by kind.
struct SafDirEntry {
  char Name[kSafNameSize];  // bit 7 of Name[0] set for a folder
  uint32_t First;           // file: first sector; folder: index of its first child
  uint32_t StoredSize;      // file: bytes stored in the archive
  uint32_t Size;            // file: unpacked size (0 = raw); folder: child count

  bool IsFolder() const { return (static_cast<uint8_t>(Name[0]) & kSafFolderBit) != 0; }
  uint64_t DataOffset() const { return First * kSafSectorSize; }
};

// XORs one 32-byte entry with the counter kSafScrambleStart, +1, ... (mod 256).
// Scrambling and unscrambling are the same operation.
inline void ScrambleSafEntry(uint8_t* entry) {
  uint8_t key = kSafScrambleStart;
  for (size_t i = 0; i < kSafEntrySize; ++i) entry[i] ^= key++;
}

// Field-by-field little-endian decoding and encoding of one entry.
SafDirEntry DecodeSafEntry(const uint8_t* bytes);
void EncodeSafEntry(const SafDirEntry& entry, uint8_t* bytes);
