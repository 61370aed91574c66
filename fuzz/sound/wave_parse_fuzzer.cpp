// RIFF WAVE parsing of arbitrary bytes, with and without each wanted item.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/debug_out.h"
#include "sound/wave_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (plat::SetDebugSink([](std::string_view) {}), true);
  (void)quiet;
  // An exact copy, so reading one byte past the image is caught.
  const std::vector<uint8_t> image(data, data + size);
  WaveFormat format;
  const uint8_t* chunk = nullptr;
  uint32_t chunk_size = 0;
  if (ParseWave(image.data(), image.size(), &format, &chunk, &chunk_size)) {
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < chunk_size; ++i) sum = sum + chunk[i];
  }
  ParseWave(image.data(), image.size(), nullptr, nullptr, &chunk_size);
  ParseWave(image.data(), image.size(), &format, nullptr, nullptr);
  return 0;
}
