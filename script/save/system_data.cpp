// "save00.dat": the record field by field, the two name lists, the read flags.
#include "script/save/system_data.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/settings.h"
#include "base/byte_codec.h"
#include "base/exception_handle.h"
#include "base/utilities.h"
#include "platform/file_write.h"
#include "textscript/script_name.h"

// Keeps the system record and the seen CG codes in memory and carries them to and from one file,
// together with a scene list that the caller owns. ReadSystemData fills them from disk, or writes
// a fresh file from memory when the old one is missing or has been set aside as damaged. Defaults
// from ResetSystemData must therefore be in place before the read. Changes such as SetReadFlag
// stay in memory until WriteSystemData runs.
SystemDataRecord SystemData;
std::vector<std::string> SeenCgList;

namespace {

void PutList(ByteWriter& w, const std::vector<std::string>& list) {
  for (const std::string& name : list) {
    // Cuts at an embedded NUL, where the reader would stop as well and take the remainder for
    // another name.
    const std::string_view text(name.data(), strnlen(name.data(), name.size()));
    if (text.empty()) continue;  // an empty name would end the list early
    w.CString(text);
  }
  w.Zeros(1);
}

// Reads names up to the list's final 0; false when the bytes end first.
bool ReadList(ByteReader& r, std::vector<std::string>& list) {
  for (std::string name; r.CString(name);) {
    if (name.empty()) return true;
    // Names are appended to what the list already holds; nothing here clears it.
    list.push_back(std::move(name));
  }
  return false;
}

std::string SystemDataPath() { return BaseFolder + kSystemDataFile; }

// Moves a damaged file out of the way of the fresh one, keeping one copy (the
// latest damage) beside it; true when the place is free.
bool SetDamagedFileAside(const std::string& path, const char* why) {
  const std::string aside = path + kDamagedSuffix;
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    DebugPrint("%s %s: kept as %s%s, a fresh one written\n", kSystemDataFile, why, kSystemDataFile, kDamagedSuffix);
    return true;
  }
  DebugPrint("%s %s, and cannot be kept as %s%s: %s\n", kSystemDataFile, why, kSystemDataFile, kDamagedSuffix,
             std::strerror(errno));
  return false;
}

}  // namespace

void ResetSystemData() {
  // Also clears the last slot and all read flags, but leaves SeenCgList alone.
  SystemData = SystemDataRecord{};
  CopyCp932Bounded(SystemData.surname, kHeroNameSize, "カヤノ");
  CopyCp932Bounded(SystemData.givenName, kHeroNameSize, "トウヤ");
}

// The order of fields and lists must match DecodeSystemData: the fixed-size record first, then
// scenes, then codes.
std::string EncodeSystemData(const SystemDataRecord& data, const std::vector<std::string>& scenes,
                             const std::vector<std::string>& codes) {
  ByteWriter w;
  w.I32(data.lastSlot);
  w.Bytes(data.surname, kHeroNameSize);
  w.Bytes(data.givenName, kHeroNameSize);
  w.Bytes(data.ReadFlags, kReadFlagBytes);
  PutList(w, scenes);
  PutList(w, codes);
  return w.Take();
}

bool DecodeSystemData(std::span<const uint8_t> bytes, SystemDataRecord& data, std::vector<std::string>& scenes,
                      std::vector<std::string>& codes) {
  // The only failure: a file too short for the record is refused before data or either list is
  // touched.
  if (bytes.size() < kSystemDataSize) return false;
  ByteReader r(bytes);
  SystemDataRecord read;
  // The record fits: the size was checked above.
  r.I32(read.lastSlot);
  // An impossible slot number is replaced by -1, and the rest of the record is still used.
  if (read.lastSlot < -1 || read.lastSlot > kLastSlotLimit) read.lastSlot = -1;
  r.Bytes(read.surname, kHeroNameSize);
  r.Bytes(read.givenName, kHeroNameSize);
  read.surname[kHeroNameSize - 1] = read.givenName[kHeroNameSize - 1] = '\0';
  r.Bytes(read.ReadFlags, kReadFlagBytes);
  data = read;
  // The second list starts where the first one ends, so it is read only if that end was found.
  // Names read before a cut are kept, and the result is still true: a broken list does not count
  // as damage.
  if (ReadList(r, scenes)) ReadList(r, codes);
  return true;
}

void ReadSystemData(std::vector<std::string>& scenes) {
  const std::string path = SystemDataPath();
  if (!FileExists(path)) {
    WriteSystemData(scenes);
    return;
  }
  size_t size = 0;
  std::unique_ptr<uint8_t[]> bytes;
  uint8_t* raw = ReadWholeFile(path, nullptr, kSystemDataMaximumSize, &size, &bytes);
  // Decoding is tried only when the read gave bytes; a null damage means that the data was taken
  // over.
  const char* damage = !raw ? "unreadable or too large"
                       : !DecodeSystemData({raw, size}, SystemData, scenes, SeenCgList) ? "shorter than its record"
                                                                                      : nullptr;
  // The fresh file is written only once the damaged one has been moved; if the rename fails, the
  // damaged file is left in place.
  if (damage && SetDamagedFileAside(path, damage)) WriteSystemData(scenes);
}

bool WriteSystemData(const std::vector<std::string>& scenes) {
  std::string error;
  if (plat::WriteFileAtomically(SystemDataPath(), EncodeSystemData(SystemData, scenes, SeenCgList), &error))
    return true;
  DebugPrint("%s not written: %s\n", kSystemDataFile, error.c_str());
  return false;
}

void SetReadFlag(int32_t n) {
  if (n < 0 || n >= kReadFlagCount) return;
  // Flags fill each byte from its highest bit: flag 10 is byte 1, mask 0x80 >> 2 = 0x20.
  // TestReadFlag must use the same order, as must files already stored.
  SystemData.ReadFlags[n / 8] |= static_cast<uint8_t>(0x80 >> (n % 8));
}

bool TestReadFlag(int32_t n) {
  // A number out of range reads as not set, matching SetReadFlag, which ignores it.
  if (n < 0 || n >= kReadFlagCount) return false;
  return SystemData.ReadFlags[n / 8] & (0x80 >> (n % 8));
}

bool NameListHolds(const std::vector<std::string>& list, std::string_view name) {
  // Compares by the script's own name rule instead of byte equality, so lookups here agree with
  // other users of ScriptNamesEqual.
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return ScriptNamesEqual(s, name); });
}

bool IsCgSeen(std::string_view code) { return NameListHolds(SeenCgList, code); }
