// Row kernels of the 32-bit copy, stretch and masked copy: same-size copies
// (mirrored or through a palette), nearest and bilinear stretches.
#pragma once
#include <cstdint>
#include <vector>

#include "dib/blend_loop_cache.h"
#include "dib/pixel_rows.h"

// Source pixels copied whole; mirrorX reads each row leftward from src.
void CopyPixelRows(const PixelRows& rows, bool mirrorX);
// The same pixels; rows without gaps are copied as one run where the source
// run is the destination's or lies apart from it.
void CopyPixelRowsMmx(const PixelRows& rows, bool mirrorX);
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
};

// The MMX form's bilinear rows of a 32-bit source, two pixels per step. A
// source row is interpolated horizontally once and kept while destination
// rows still sample it; the vertical step then makes each row.
class BilinearRowsMmx {
 public:
  BilinearRowsMmx(const StretchRows& rows, const StretchColumns& columns);
  // The destination row at source position y (32.32).
  void Sample(uint64_t y, uint32_t* out);

 private:
  struct alignas(16) Lanes {
    uint16_t v[8];  // two pixels' B, G, R, A
  };
  const Lanes* Interpolated(uint32_t sourceRow);

  const StretchRows& rows_;
  const StretchColumns& columns_;
  std::vector<Lanes> weights_, rests_;  // per pair of columns: f and 256 − f
  std::vector<Lanes> lines_[2];         // by the source row's parity
  int64_t lineRow_[2] = {-1, -1};
};
