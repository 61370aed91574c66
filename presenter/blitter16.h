// The plain 16-bit pixel routines: the Blitter16 table (14 ops x 4 rows) and
// the fill and flag helpers. They are the reference of the 16-bit arithmetic.
#pragma once
#include <cstddef>
#include <cstdint>

#include "presenter/blit_params.h"

namespace scr {

// Columns 0-13 filled in every row, 14 and 15 empty.
const PixelOpTable& Blitter16();

// Every pixel of the rectangle becomes the low 16 bits of value.
void Fill16(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height);
// Sets / clears bit 15 of every pixel of the rectangle.
void SetFlag16(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height);
void ClearFlag16(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height);

}  // namespace scr
