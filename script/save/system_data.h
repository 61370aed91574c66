// The player's lasting progress in "save00.dat": the last save slot, the
// hero's names, the read flags of the pages, the unlocked replay scenes and
// the codes of the backgrounds seen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kHeroNameSize = 64;
inline constexpr size_t kReadFlagBytes = 2048;
inline constexpr int32_t kReadFlagCount = 16384;
inline constexpr int32_t kPrologueDoneFlag = 16383;
inline constexpr size_t kSystemDataSize = 4 + 2 * kHeroNameSize + kReadFlagBytes;  // 2180
// The largest file read: the record and 4 MiB of scene and picture names,
// far beyond what a game writes. A larger file is malformed.
inline constexpr size_t kSystemDataMaximumSize = kSystemDataSize + (size_t{4} << 20);
inline constexpr int32_t kLastSlotLimit = 98;
inline constexpr const char* kSystemDataFile = "save00.dat";
// A damaged "save00.dat" is kept under this suffix before a fresh one is written.
inline constexpr const char* kDamagedSuffix = ".damaged";

struct SystemDataRecord {
  int32_t lastSlot = -1;
  char surname[kHeroNameSize] = {};
  char givenName[kHeroNameSize] = {};
  uint8_t ReadFlags[kReadFlagBytes] = {};
};

extern SystemDataRecord SystemData;
// The codes of the backgrounds the player has seen (GRP adds to it).
extern std::vector<std::string> SeenCgList;

// Last slot -1, no flags, the default hero names.
void ResetSystemData();

// The file's bytes from the record and the two lists.
std::string EncodeSystemData(const SystemDataRecord& data, const std::vector<std::string>& scenes,
                             const std::vector<std::string>& codes);
// Reads the record and appends the lists; false (nothing changed) for a file
// shorter than the record. Lists that run to the end without their final 0
// keep the names read so far.
bool DecodeSystemData(std::span<const uint8_t> bytes, SystemDataRecord& data, std::vector<std::string>& scenes,
                      std::vector<std::string>& codes);

// "save00.dat" in the program folder: read into SystemData, scenes and
// SeenCgList (a missing file is written fresh; a damaged one is moved aside
// to "save00.dat.damaged", logged, and written fresh), and written from them
// through a temporary file, so a failed write keeps the old file.
void ReadSystemData(std::vector<std::string>& scenes);
bool WriteSystemData(const std::vector<std::string>& scenes);

// Flags outside 0..16383 are never set and test false.
void SetReadFlag(int32_t n);
bool TestReadFlag(int32_t n);

// Whether a list holds the name, ASCII case ignored, double-byte characters whole.
bool NameListHolds(const std::vector<std::string>& list, std::string_view name);
bool IsCgSeen(std::string_view code);
