// Row kernels of the 32-bit raw fills, in both forms (the colour and coverage
// fills are loops of the BlendLoopCache).
#pragma once
#include <cstdint>

#include "dib/pixel_rows.h"

// Every pixel becomes value.
void FillRowsPlain(const PixelRows& rows, uint32_t value);
void FillRowsMmx(const PixelRows& rows, uint32_t value);
// d = (d & ~mask) | (value & mask).
void MaskedFillRowsPlain(const PixelRows& rows, uint32_t value, uint32_t mask);
void MaskedFillRowsMmx(const PixelRows& rows, uint32_t value, uint32_t mask);
