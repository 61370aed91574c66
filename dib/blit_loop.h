// The generated blit loops: the argument block they read, the generator that
// writes them as x86-64 SSE2 code, and its backward conditional branch.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dib/draw_params.h"

struct StretchState;

// Everything a generated loop reads, passed as its one argument (rdi).
struct BlitArgs {
  DrawFlags flags = 0;
  uint8_t* dst = nullptr;        // the first destination pixel
  const uint8_t* src = nullptr;  // the first source pixel read
  ptrdiff_t dst_skip = 0;        // destination row step - 4 × width
  ptrdiff_t src_skip = 0;        // same size: source row step - 4 × width (+ when mirrored)
  ptrdiff_t src_row_step = 0;    // negative when the source is read upward
  int32_t width = 0;
  int32_t height = 0;
  uint32_t opacity = 0;
  uint32_t tint = 0;          // word 2: the tint colour 0xAARRGGBB
  uint32_t channel_mask = 0;  // word 1
  const uint8_t* opacity_row = nullptr;  // MulDiv255Table[opacity]
  const StretchState* stretch = nullptr;
  uint32_t y_fraction = 0;
  // Bilinear stretch: the source columns and rows there are from the first
  // pixel read to the image's edge in the reading direction; a second tap
  // beyond them repeats the first.
  int64_t src_columns = 0;
  int64_t src_rows = 0;
};

using GeneratedBlit = void (*)(const BlitArgs* args);

// Writes the loop for the flags (blend mode, DRAW_SRCALPHA, DRAW_DESTALPHA
// with Normal, DRAW_TINT, DRAW_GRAYSRC, DRAW_CHANNELMASK; DRAW_BILINEAR when
// stretched) into buffer. Returns the code's size, 0 when it does not fit or
// the processor is not x86-64.
size_t GenerateBlitLoop(uint8_t* buffer, size_t capacity, DrawFlags flags, bool stretch, bool mirrorX);

// A conditional branch to target as it is to be placed at address, written
// to out: the short form (short_opcode, rel8) when the displacement from the
// end of the 2-byte instruction lies in -127..127, else the near form (0x0F,
// long_opcode, rel32 from the end of the 6-byte instruction). Returns its
// length.
size_t EmitJcc(uint8_t* out, const uint8_t* address, const uint8_t* target, uint8_t short_opcode = 0x75,
               uint8_t long_opcode = 0x85);
