// Scenario text typed with the box font: the first byte chooses anti-aliasing,
// the next seven the area, pitch and style, the rest is the text.
#include <cstddef>
#include <cstdint>

#include "dib/dib_image.h"
#include "dib/gdi_font.h"
#include "platform/headless/font_fake.h"
#include "typing_fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  static plat::FakeFontBackend fake;
  static GdiFont font("x", -12);
  DibImage image(32);
  if (!image.Create(64, -48)) return 0;
  image.SetFont(&font);
  image.SetAntiAlias(data[0] & 1);
  TypeFuzzedText(image, 64, 48, 12, data, size);
  return 0;
}
