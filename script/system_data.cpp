// "save00.dat": the record field by field, the two name lists, the read flags.
#include "script/system_data.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/exception_handle.h"
#include "app/settings.h"
#include "app/utilities.h"
#include "platform/file_write.h"
#include "textscript/script_name.h"

// Keeps one global record and the list of seen pictures, and moves them to and from a single file.
// Encoding and decoding share one layout: the slot number, two fixed-width names, the flag bytes,
// then two lists of zero-ended names. The scene list belongs to the caller and is passed in, while
// SeenCgList lives here. Setting a flag changes memory alone; it reaches the file with the next
// WriteSystemData.
SystemDataRecord SystemData;
std::vector<std::string> SeenCgList;

namespace {

void PutU32(std::string& out, uint32_t v) {
  // Low byte first on any machine: 0x102 is written as 02 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void PutList(std::string& out, const std::vector<std::string>& list) {
  for (const std::string& name : list) {
    if (name.empty()) continue;  // an empty name would end the list early
    // The name is cut at a 0 inside it, so that the bytes after it are not read back as another
    // name.
    out.append(name.data(), strnlen(name.data(), name.size()));
    out.push_back('\0');
  }
  out.push_back('\0');
}

// Reads names up to the list's final 0; false when the bytes end first.
bool ReadList(std::span<const uint8_t> bytes, size_t& pos, std::vector<std::string>& list) {
  while (pos < bytes.size()) {
    // A 0 where a name would begin closes the list: 'a', 0, 'b', 0, 0 gives two names and leaves
    // pos at 5, where the next list starts.
    if (bytes[pos] == 0) {
      ++pos;
      return true;
    }
    const uint8_t* start = bytes.data() + pos;
    const void* end = std::memchr(start, 0, bytes.size() - pos);
    // A name without its closing 0 is dropped, but the names before it stay in the list.
    if (!end) return false;
    size_t length = static_cast<const uint8_t*>(end) - start;
    list.emplace_back(reinterpret_cast<const char*>(start), length);
    pos += length + 1;
  }
  return false;
}

std::string SystemDataPath() { return BaseFolder + kSystemDataFile; }

}  // namespace

void ResetSystemData() {
  SystemData = SystemDataRecord{};
  CopyCp932Bounded(SystemData.surname, kHeroNameSize, "カヤノ");
  CopyCp932Bounded(SystemData.givenName, kHeroNameSize, "トウヤ");
}

std::string EncodeSystemData(const SystemDataRecord& data, const std::vector<std::string>& scenes,
                             const std::vector<std::string>& codes) {
  std::string out;
  PutU32(out, static_cast<uint32_t>(data.lastSlot));
  // The names go out at full width, so the flags start at 4 + 2 * kHeroNameSize however short the
  // names are.
  out.append(data.surname, kHeroNameSize);
  out.append(data.givenName, kHeroNameSize);
  out.append(reinterpret_cast<const char*>(data.ReadFlags), kReadFlagBytes);
  PutList(out, scenes);
  PutList(out, codes);
  return out;
}

bool DecodeSystemData(std::span<const uint8_t> bytes, SystemDataRecord& data, std::vector<std::string>& scenes,
                      std::vector<std::string>& codes) {
  if (bytes.size() < kSystemDataSize) return false;
  SystemDataRecord read;
  // The top byte is made unsigned before the shift, so a value of 0x80 or more does not run into
  // the sign bit of an int.
  uint32_t slot = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  read.lastSlot = static_cast<int32_t>(slot);
  // A slot out of range becomes -1 and does not fail the whole file.
  if (read.lastSlot < -1 || read.lastSlot > kLastSlotLimit) read.lastSlot = -1;
  std::memcpy(read.surname, bytes.data() + 4, kHeroNameSize);
  std::memcpy(read.givenName, bytes.data() + 4 + kHeroNameSize, kHeroNameSize);
  // The bytes may fill a name completely, so the last one is forced to 0 to keep string reads
  // inside the array.
  read.surname[kHeroNameSize - 1] = read.givenName[kHeroNameSize - 1] = '\0';
  std::memcpy(read.ReadFlags, bytes.data() + 4 + 2 * kHeroNameSize, kReadFlagBytes);
  data = read;
  size_t pos = kSystemDataSize;
  // Names are added to what the lists already hold. The second list is read when the first was
  // closed properly, since pos would otherwise not be at its start; a broken list still leaves the
  // record accepted.
  if (ReadList(bytes, pos, scenes)) ReadList(bytes, pos, codes);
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
  uint8_t* raw = ReadWholeFile(path, nullptr, 0, &size, &bytes);
  if (!raw || !DecodeSystemData({raw, size}, SystemData, scenes, SeenCgList))
    DebugPrint("%s ignored: shorter than its record\n", kSystemDataFile);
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
  // Flags are packed from the top bit down: flag 10 is in byte 1 under the mask 0x80 >> 2 = 0x20.
  SystemData.ReadFlags[n / 8] |= static_cast<uint8_t>(0x80 >> (n % 8));
}

bool TestReadFlag(int32_t n) {
  if (n < 0 || n >= kReadFlagCount) return false;
  return SystemData.ReadFlags[n / 8] & (0x80 >> (n % 8));
}

bool NameListHolds(const std::vector<std::string>& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return ScriptNamesEqual(s, name); });
}

bool IsCgSeen(std::string_view code) { return NameListHolds(SeenCgList, code); }
