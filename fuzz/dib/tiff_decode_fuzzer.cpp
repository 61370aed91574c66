// Decodes the input as a TIFF and loads the result into a 32-bit image.
#include <cstdint>

#include "dib/dib_image.h"
#include "dib/tiff_decoder.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietDecoderOutput();
  PackedDib dib = TiffToDib(data, size);
  if (dib) {
    DibImage image(32);
    image.CreateFromDib(dib.data(), dib.size());
  }
  return 0;
}
