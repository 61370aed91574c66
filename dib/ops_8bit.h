// Row kernels of the 8-bit pixel operations: copies, stretches, masked
// copies, fills and the horizontal box blur of coverage masks.
#pragma once
#include <cstdint>

#include "dib/pixel_rows.h"

// Bytes copied; mirrorX reads each row leftward from rows.src.
void CopyByteRows(const PixelRows& rows, bool mirrorX);
// Nearest or floored bilinear sampling of 8-bit taps.
void StretchByteRows(const StretchRows& rows, bool bilinear);
// d = (s & m) | (d & ~m), m the top byte of mask.
void MaskedCopyByteRows(const PixelRows& rows, uint32_t mask);
// From 32-bit pixels: the highest byte that mask touches, shifted down.
void ExtractChannelRows(const PixelRows& rows, uint32_t mask);
void FillByteRows(const PixelRows& rows, uint8_t value);
// A horizontal box blur of the given radius: rows.src points at the first
// image column of the source rows, sourceX is the first sampled column and
// imageWidth the source's width; columns beyond it repeat its edge pixels.
void BlurByteRows(const PixelRows& rows, int sourceX, int imageWidth, uint32_t radius);
