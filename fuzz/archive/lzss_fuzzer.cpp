// LZSS decoding of arbitrary input into a bounded output.
#include <cstdint>
#include <vector>

#include "archive/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t capacity = (data[0] | data[1] << 8) & 0x3FFF;
  std::vector<uint8_t> out(capacity);
  LzssDecode(out.data(), capacity, data + 2, size - 2);
  return 0;
}
