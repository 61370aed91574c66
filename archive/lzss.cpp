// LZSS decoding into a bounded output.
#include "archive/lzss.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr size_t kRingSize = 4096;
constexpr size_t kRingStart = 4078;  // writes begin here; all of the ring starts zeroed
constexpr size_t kMinMatch = 3;
}  // namespace

size_t LzssDecode(void* output, size_t capacity, const void* input, size_t input_size) {
  uint8_t ring[kRingSize];
  std::memset(ring, 0, sizeof ring);
  size_t r = kRingStart;
  auto* out = static_cast<uint8_t*>(output);
  const auto* in = static_cast<const uint8_t*>(input);
  size_t ip = 0, op = 0;
  unsigned flags = 0;  // the bits still to use, with a marker bit above them
  while (op < capacity) {
    if ((flags >>= 1) <= 1) {
      if (ip >= input_size) break;
      flags = in[ip++] | 0x100u;
    }
    if (flags & 1) {
      if (ip >= input_size) break;
      uint8_t c = in[ip++];
      out[op++] = c;
      ring[r] = c;
      r = (r + 1) % kRingSize;
    } else {
      if (ip + 2 > input_size) break;
      size_t b0 = in[ip], b1 = in[ip + 1];
      ip += 2;
      size_t pos = b0 | ((b1 & 0xF0) << 4);
      size_t len = (b1 & 0x0F) + kMinMatch;
      for (size_t k = 0; k < len && op < capacity; ++k) {
        uint8_t c = ring[(pos + k) % kRingSize];
        out[op++] = c;
        ring[r] = c;
        r = (r + 1) % kRingSize;
      }
    }
  }
  return op;
}
