// Text on DIB images: the 4 x 4 fold that turns anti-aliased samples into
// coverage (the drawing itself is DibImage::DrawText).
#pragma once
#include <cstddef>
#include <cstdint>

// In place: output byte (c, r) is the sum s of the 4 x 4 samples (each 0..15)
// of rows 4r..4r+3, columns 4c..4c+3, written as s | ((s >> 3) & 7), so a
// full block gives 246. Rows are top_row + y * row_step.
void FoldSupersample4x4(uint8_t* top_row, ptrdiff_t row_step, int32_t width, int32_t height);
