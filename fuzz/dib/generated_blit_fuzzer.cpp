// Random flags, rects, parameters and pixels through the generated blit and
// its scalar model: both must return and draw the same.
#include <cstdint>
#include <cstring>
#include <random>

#include "dib/graphics_env.h"
#include "tests/dib/generated_blit_model.h"
#include "tests/dib/pixel_test_util.h"

namespace {

// Reads the input front to back; zeros once it runs out.
struct Input {
  const uint8_t* data;
  size_t size;
  uint32_t Next(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes && size; ++i, ++data, --size) v |= uint32_t(*data) << (8 * i);
    return v;
  }
  int Small(int span, int low) { return low + int(Next(1) % uint32_t(span)); }
  Rect NextRect(int span) { return {Small(span + 8, -4), Small(span + 8, -4), Small(span + 8, -4), Small(span + 8, -4)}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pixel_test;
  Input in{data, size};
  const DrawFlags kOptions = DRAW_BLENDMODE | DRAW_OPACITY | DRAW_DESTALPHA | DRAW_COLOR | DRAW_CHANNELMASK |
                             DRAW_SRCALPHA | DRAW_BILINEAR | DRAW_MIRRORX | DRAW_MIRRORY | DRAW_GRAYSRC;
  DrawParams p;
  p.flags = DRAW_GENERATED | (in.Next(4) & kOptions);
  p.opacity = in.Next(2) % 300;
  p.color = in.Next(4);
  p.channel_mask = in.Next(4);
  const int sw = in.Small(40, 1), sh = in.Small(16, 1), dw = in.Small(40, 1), dh = in.Small(16, 1);
  const Rect src_rect = in.NextRect(sw), dst_rect = in.NextRect(dw), clip = in.NextRect(dw);
  const int ox = in.Small(9, -4), oy = in.Small(9, -4);
  const bool inPlace = in.Next(1) % 8 == 0, bottomUp = in.Next(1) % 2;
  std::mt19937 rng(in.Next(4));
  auto src = MakeImage(32, sw, sh, 0, bottomUp);
  Randomize(*src, rng);
  // The rest of the input overrides the first source pixels.
  for (int i = 0; in.size >= 4 && i < sw * sh; ++i) Pixel(*src, i % sw, i / sw) = in.Next(4);
  auto generated = MakeImage(32, dw, dh, 0, !bottomUp), modelled = MakeImage(32, dw, dh, 0, !bottomUp);
  Randomize(*generated, rng);
  for (int y = 0; y < dh; ++y) std::memcpy(modelled->Row(y), generated->Row(y), size_t(dw) * 4);
  for (DibImage* image : {generated.get(), modelled.get()}) {
    image->SetClip(&clip);
    image->SetOrigin(ox, oy);
  }
  GetGraphicsEnv()->mmx_in_use = true;
  const int expected =
      blit_model::Blit(*modelled, &dst_rect, inPlace ? nullptr : src.get(), &src_rect, p, true);
  if (expected < 0) __builtin_trap();  // a tap outside the source
  const int result = generated->Blt(&dst_rect, inPlace ? nullptr : src.get(), &src_rect, &p);
  if (result != expected || Snapshot(*generated) != Snapshot(*modelled)) __builtin_trap();
  return 0;
}
