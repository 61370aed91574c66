// The 32-bit SIMD table and fill; their cells hold the plain routines, which
// give the same pixels for the even part the blit hands them.
#include "screen/blitter32.h"
#include "screen/mmx_blitters.h"

namespace scr {

const PixelOpTable& MmxBlitter32() { return Blitter32(); }

void Fill32Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height) {
  Fill32(dst, width & ~1, pitch, value, height);
}

}  // namespace scr
