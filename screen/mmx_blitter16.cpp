// The 16-bit SIMD table and helpers; their cells hold the plain routines.
#include "screen/blitter16.h"
#include "screen/mmx_blitters.h"

namespace scr {

const PixelOpTable& MmxBlitter16() { return Blitter16(); }

void Fill16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height) {
  Fill16(dst, width, pitch, value, height);
}
void SetFlag16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height) {
  SetFlag16(dst, width, pitch, height);
}
void ClearFlag16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height) {
  ClearFlag16(dst, width, pitch, height);
}

}  // namespace scr
