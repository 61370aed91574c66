// Decodes the input as a TIFF and loads the result into a 32-bit image.
#include <cstdint>

#include "decoder_fuzz_util.h"
#include "dib/tiff_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietDecoderOutput();
  LoadDecoded(TiffToDib(data, size));
  return 0;
}
