// The pixel rectangles the row kernels work on, and how a slot makes them
// from a clipped destination and source pair.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/rect.h"

class DibImage;
struct StretchState;

// Destination rows and the source rows read for them (32-bit pixels, 8-bit
// indexes or 8-bit coverage, by kernel). src points at the first pixel read;
// a negative srcStep reads rows upward.
struct PixelRows {
  uint8_t* dst = nullptr;
  ptrdiff_t dstStep = 0;
  const uint8_t* src = nullptr;
  ptrdiff_t srcStep = 0;
  int width = 0;
  int height = 0;
  const uint32_t* palette = nullptr;  // colour table of an 8-bit source
};

// A clipped stretch: destination rows, the source from the clipped source
// rect's top-left, and the 32.32 start fractions and steps.
struct StretchRows {
  uint8_t* dst = nullptr;
  ptrdiff_t dstStep = 0;
  int width = 0;
  int height = 0;
  const uint8_t* src = nullptr;
  ptrdiff_t srcStep = 0;
  const uint32_t* palette = nullptr;  // set for an 8-bit source
  uint32_t fx0 = 0, fy0 = 0;
  uint64_t xStep = 0, yStep = 0;
};

// A clipped same-size pair. With mirrorX each row is read leftward from the
// source's right - 1; with mirrorY rows are read upward from its bottom - 1.
PixelRows PairRows(const DibImage& dst, const Rect& dst_rect, const DibImage& src, const Rect& src_rect,
                   bool mirrorX = false, bool mirrorY = false);
StretchRows StretchPairRows(const DibImage& dst, const Rect& dst_rect, const DibImage& src, const Rect& src_rect,
                            const StretchState& state);
// Destination rows only (fills).
PixelRows DestRows(const DibImage& dst, const Rect& dst_rect);

// The first byte of rows of rowBytes each, first at `first` and then every
// step, that follow one another with no gap (downward or upward), so that
// they are one run of height × rowBytes bytes; null when they have gaps.
template <class Byte>
Byte* RowsAsOneRun(Byte* first, ptrdiff_t step, size_t rowBytes, int height) {
  if (height < 2 || size_t(step < 0 ? -step : step) != rowBytes) return nullptr;
  return step < 0 ? first + step * (height - 1) : first;
}

// Same-size copy of Pixel-sized pixels; mirrorX reads each row leftward
// from src.
template <class Pixel>
void CopyRowsOf(const PixelRows& r, bool mirrorX) {
  uint8_t* dst = r.dst;
  const uint8_t* src = r.src;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep, src += r.srcStep) {
    if (!mirrorX) {
      std::memmove(dst, src, size_t(r.width) * sizeof(Pixel));  // the source may be the destination
      continue;
    }
    for (int x = 0; x < r.width; ++x) {
      std::memcpy(dst + size_t(x) * sizeof(Pixel), src - ptrdiff_t(x) * ptrdiff_t(sizeof(Pixel)), sizeof(Pixel));
    }
  }
}

// The 256 colour-table entries of an 8-bit image as pixels (missing ones 0);
// left unset for images of more bits, which have none.
struct Palette256 {
  explicit Palette256(const DibImage& image);
  uint32_t entries[256];
};
