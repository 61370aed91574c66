// Decodes the input as a PNG and loads the result into a 32-bit image.
#include <cstdint>

#include "decoder_fuzz_util.h"
#include "dib/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietDecoderOutput();
  LoadDecoded(DecodePng(data, size));
  return 0;
}
