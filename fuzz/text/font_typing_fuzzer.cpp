// Scenario text typed with the real font layer (FreeType and fontconfig, the
// CP932 codes turned to Unicode for any lead and trail byte): the first byte
// chooses the face, size and anti-aliasing, the next seven the area, pitch
// and style, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dib/dib_image.h"
#include "dib/gdi_font.h"
#include "typing_fuzz_util.h"

namespace {

// The game's faces by their CP932 names ("ＭＳ ゴシック", "ＭＳ 明朝"), and one
// that fontconfig must find a fallback for.
const char* const kFaces[] = {"\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E",
                              "\x82\x6C\x82\x72 \x96\xBE\x92\xA9", "no such face"};
constexpr int32_t kSizes[] = {12, 16, 24};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  static std::unique_ptr<GdiFont> fonts[3][3];
  const size_t face = data[0] % 3, height = (data[0] >> 2) % 3;
  if (!fonts[face][height]) fonts[face][height] = std::make_unique<GdiFont>(kFaces[face], -kSizes[height]);
  DibImage image(32);
  if (!image.Create(96, -64)) return 0;
  image.SetFont(fonts[face][height].get());
  image.SetAntiAlias(data[0] & 0x40);
  TypeFuzzedText(image, 96, 64, kSizes[height], data, size);
  return 0;
}
