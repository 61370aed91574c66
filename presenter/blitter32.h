// The plain 32-bit pixel routines: the Blitter32 table, the fill and the
// T-byte setter. They are the reference of the 32-bit arithmetic.
#pragma once
#include <cstddef>
#include <cstdint>

#include "presenter/blit_params.h"

namespace scr {

// Columns 0-5 and 10 filled per row, column 11 one DestBlend routine in
// every row, the others empty.
const PixelOpTable& Blitter32();

// Writes value (T included) into width pixels of each of height rows.
void Fill32(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height);
// Sets the T byte of width pixels of each of height rows to t.
void SetT32(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height, uint8_t t);

}  // namespace scr
