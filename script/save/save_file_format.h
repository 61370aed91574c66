// The layout of a save slot file: a 56-byte head (first word, comment, time),
// the page, a 140 x 105 thumbnail DIB, five scene records, the backlog texts
// and the page-start variables, all little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "script/save/save_time.h"

inline constexpr size_t kSaveHeaderSize = 56;
inline constexpr size_t kSaveCommentSize = 36;  // 35 bytes of text and the terminator
inline constexpr size_t kSavePageOffset = 56;
inline constexpr size_t kSaveThumbnailOffset = 60;
inline constexpr int32_t kThumbnailWidth = 140;
inline constexpr int32_t kThumbnailHeight = 105;
inline constexpr size_t kThumbnailDibSize = 40 + 140 * 105 * 4;  // header and rows, 58840
inline constexpr size_t kSaveThumbnailSize = 65576;  // the DIB, then zeros
inline constexpr size_t kSaveRecordsOffset = kSaveThumbnailOffset + kSaveThumbnailSize;  // 65636
inline constexpr size_t kSaveRecordCount = 5;
inline constexpr size_t kSaveRecordSize = 32;
inline constexpr size_t kSaveRecordNameSize = 31;
// Head, records and the two empty section ends: the smallest well-formed file.
inline constexpr size_t kSaveMinimumSize = kSaveRecordsOffset + kSaveRecordCount * kSaveRecordSize + 2;
// The largest slot file read: the fixed part and 4 MiB of backlog texts and
// variables, far beyond what a game writes. A larger file is malformed.
inline constexpr size_t kSaveMaximumSize = kSaveMinimumSize + (size_t{4} << 20);

struct SaveHeader {
  uint32_t FirstWord = 0;  // written 0, never read
  char Comment[kSaveCommentSize] = {};
  SaveTime Time;
};

// One scene record as stored: kind and a NUL-terminated name.
struct SavedRecord {
  uint8_t Kind = 0;
  char Name[kSaveRecordNameSize] = {};
};

struct SaveFileContents {
  SaveHeader Header;
  int32_t Page = 0;
  std::vector<uint8_t> Thumbnail = std::vector<uint8_t>(kSaveThumbnailSize);
  SavedRecord Records[kSaveRecordCount];  // picture, character layer, music, effect 1, effect 2
  std::vector<std::string> Backlog;       // oldest first; the game writes none
  std::vector<std::pair<std::string, int32_t>> Variables;
};

void EncodeSaveHeader(const SaveHeader& header, std::string& out);
std::string EncodeSaveFile(const SaveFileContents& contents);

// Both parse into out only as far as the bytes are well formed; on false,
// why says what was wrong and out must not be used. The comment and the
// record names come back terminated.
bool ParseSaveHeader(std::span<const uint8_t> bytes, SaveHeader& out);
bool ParseSaveFile(std::span<const uint8_t> bytes, SaveFileContents& out, std::string& why);
