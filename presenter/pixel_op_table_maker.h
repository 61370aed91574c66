// Shared by the pixel-routine tables: filling the 64 cells from a routine
// template, and the 16-bit skip test chosen from the flags.
#pragma once
#include <cstdint>
#include <utility>

#include "presenter/blit_params.h"

namespace scr {

// Every listed column in all four rows; cell_of.template operator()<op, row>()
// gives the routine of a cell.
template <uint32_t... columns, class CellOf>
PixelOpTable MakePixelOpTable(std::integer_sequence<uint32_t, columns...>, CellOf cell_of) {
  PixelOpTable table;
  const auto fill_row = [&]<AlphaMode row>() {
    ((table.cells[BlitIndex(PixelOp(columns), row)] = cell_of.template operator()<PixelOp(columns), row>()), ...);
  };
  fill_row.template operator()<AlphaMode::Source>();
  fill_row.template operator()<AlphaMode::Union>();
  fill_row.template operator()<AlphaMode::Erase>();
  fill_row.template operator()<AlphaMode::Keep>();
  return table;
}

// The 16-bit layout: columns 0-13 in every row.
template <class CellOf>
PixelOpTable MakePixelOpTable16(CellOf cell_of) {
  return MakePixelOpTable(std::make_integer_sequence<uint32_t, 14>(), cell_of);
}

// The 32-bit layout: columns 0-5 and 10 in every row, and one DestBlend
// routine (it never writes T) in all four.
template <class CellOf>
PixelOpTable MakePixelOpTable32(CellOf cell_of) {
  PixelOpTable table = MakePixelOpTable(std::integer_sequence<uint32_t, 0, 1, 2, 3, 4, 5, 10>(), cell_of);
  const PixelRoutine dest_blend = cell_of.template operator()<PixelOp::DestBlend, AlphaMode::Keep>();
  for (uint32_t row = 0; row < 4; ++row) table.cells[BlitIndex(PixelOp::DestBlend, AlphaMode(row))] = dest_blend;
  return table;
}

// Which source pixels a 16-bit routine leaves alone.
enum class Skip16 { None, FlagOrKey, Key, Flag };

// F = flags AND 0xFF0000 compared whole; EffectAdd and EffectSubtract know only
// the key test, EffectBlend none.
inline Skip16 SkipTest16(PixelOp op, uint32_t flags) {
  const uint32_t f = flags & 0xFF0000;
  if (op == PixelOp::EffectAdd || op == PixelOp::EffectSubtract) return f == BLIT_KEY ? Skip16::Key : Skip16::None;
  if (op == PixelOp::EffectBlend) return Skip16::None;
  if (f == (BLIT_KEY | BLIT_SRCTRANSPARENT)) return Skip16::FlagOrKey;
  if (f == BLIT_KEY) return Skip16::Key;
  if (f == BLIT_SRCTRANSPARENT) return Skip16::Flag;
  return Skip16::None;
}

// run.template operator()<skip>() for the skip test.
template <class Run>
void WithSkip16(Skip16 skip, Run run) {
  switch (skip) {
    case Skip16::None: return run.template operator()<Skip16::None>();
    case Skip16::FlagOrKey: return run.template operator()<Skip16::FlagOrKey>();
    case Skip16::Key: return run.template operator()<Skip16::Key>();
    case Skip16::Flag: return run.template operator()<Skip16::Flag>();
  }
}

}  // namespace scr
