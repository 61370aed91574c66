// The SIMD pixel routines: the MmxBlitter16 and MmxBlitter32 tables (the
// same cells as their plain tables) and the SIMD fill and flag helpers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "presenter/blit_params.h"

namespace scr {

const PixelOpTable& MmxBlitter16();
// Routines over pairs of pixels: the odd last column of a row is left alone.
const PixelOpTable& MmxBlitter32();

void Fill16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height);
void SetFlag16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height);
void ClearFlag16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height);
// Pairs only: the odd last column is left alone.
void Fill32Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height);

}  // namespace scr
