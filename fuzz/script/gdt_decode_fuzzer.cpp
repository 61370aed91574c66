// Any bytes read as a ".gdt" picture decode or are refused without reading
// past their end; the header's name is always terminated.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dib/dib_image.h"
#include "script/media/load_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GdtHeader header;
  std::unique_ptr<DibImage> image = DecodeGdt(data, size, &header);
  if (strnlen(header.Name, sizeof header.Name) == sizeof header.Name) std::abort();
  if (image && !image->HasPixels()) std::abort();
  return 0;
}
