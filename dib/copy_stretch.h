// Row kernels of the 32-bit copy, stretch and masked copy: same-size copies
// (mirrored or through a palette), nearest and bilinear stretches.
#pragma once
#include <cstdint>
#include <vector>

#include "dib/blend_loop_cache.h"
#include "dib/pixel_rows.h"

// Source pixels copied whole; mirrorX reads each row leftward from src.
void CopyPixelRows(const PixelRows& rows, bool mirrorX);
// 8-bit indexes replaced by their whole colour-table entries (rows.palette).
void CopyPaletteRows(const PixelRows& rows, bool mirrorX);
// d = (d & ~mask) | (s & mask); an 8-bit source gives s = index × 0x01010101.
void MaskedCopyRowsPlain(const PixelRows& rows, uint32_t mask, bool source8);
void MaskedCopyRowsMmx(const PixelRows& rows, uint32_t mask, bool source8);

enum class Taps {
  kNearest,
  kBilinear,          // the four taps interpolated as they are
  kBilinearFillClear  // transparent taps first take their neighbours' colour
};

// Writes the samples into the destination (rows.palette set: 8-bit source).
void StretchCopyRows(const StretchRows& rows, Taps taps, bool mmx);
// Samples each row, then blends it onto the destination row with loop(arg).
void StretchBlendRows(const StretchRows& rows, Taps taps, bool mmx, BlendRowLoop loop, uint32_t arg);
// The source column and weight (bits 24-31 of the fraction) of every
// destination column: the same on every row, as x restarts on each.
struct StretchColumns {
  explicit StretchColumns(const StretchRows& rows);
  std::vector<uint32_t> index;
  std::vector<uint16_t> weight;
  // Per pair of columns, as 16-bit lanes: the weights (f, f, f, f) of
  // both, then the same for 256 − f.
  struct alignas(16) PairLanes {
    uint16_t weight[8], rest[8];
  };
  std::vector<PairLanes> pairLanes;
};

// One row of bilinear samples of a 32-bit source, two pixels per step.
void SampleBilinearRowMmx(const StretchRows& rows, const StretchColumns& columns, const uint8_t* row0, uint32_t fy,
                          uint32_t* out);
