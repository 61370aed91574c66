// Any bytes read as "save00.dat" load or are refused, never overrun; what
// loads has terminated names and a slot in range, and writes back to bytes
// that load the same again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "script/save/system_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SystemDataRecord record;
  std::vector<std::string> scenes, codes;
  if (!DecodeSystemData({data, size}, record, scenes, codes)) {
    if (size >= kSystemDataSize) std::abort();
    return 0;
  }
  if (record.lastSlot < -1 || record.lastSlot > kLastSlotLimit) std::abort();
  if (strnlen(record.surname, kHeroNameSize) == kHeroNameSize) std::abort();
  if (strnlen(record.givenName, kHeroNameSize) == kHeroNameSize) std::abort();
  const std::string again = EncodeSystemData(record, scenes, codes);
  SystemDataRecord record2;
  std::vector<std::string> scenes2, codes2;
  if (!DecodeSystemData({reinterpret_cast<const uint8_t*>(again.data()), again.size()}, record2, scenes2, codes2))
    std::abort();
  if (scenes2 != scenes || codes2 != codes || std::memcmp(record2.ReadFlags, record.ReadFlags, kReadFlagBytes))
    std::abort();
  return 0;
}
