// TIFF pictures held in memory to packed DIBs (through libtiff with memory
// procedures): grey, palette and RGB(A) strips of 1 to 16 bits per sample.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dib/packed_dib.h"

// The memory file handed to libtiff's client procedures.
struct TiffMemSource {
  const uint8_t* start;
  uint64_t size;
  uint64_t left;
  const uint8_t* position;
};

uint64_t TiffMemRead(TiffMemSource* source, void* buffer, uint64_t n);
// whence 1: from the position, 2: from the end, else from the start. A
// position before the start fails with UINT64_MAX and does not move.
uint64_t TiffMemSeek(TiffMemSource* source, int64_t offset, int whence);
uint64_t TiffMemSize(const TiffMemSource* source);

// 16 when any of the first n entries is 256 or more, else 8.
int TiffColormapIs16Bit(int n, const uint16_t* red, const uint16_t* green, const uint16_t* blue);

// A zero-filled packed DIB with its header filled: image size and a
// resolution of 2834 pixels per metre, as TIFF pictures carry. Empty past the
// decoder caps.
PackedDib TiffMakeDibHeader(uint32_t width, uint32_t height, uint32_t bit_count, uint32_t colors);

// Empty on any failure; libtiff's messages go to the debug output.
PackedDib TiffToDib(const uint8_t* data, size_t size);
