// The blit request of the render bitmaps: flags, PixelOp and AlphaMode, the
// parameter block, the pixel routine signature and the 64-cell routine table.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/rect.h"

namespace scr {

class RenderBitmap;

// Flag bits of BlitParams::flags above the table index.
enum : uint32_t {
  BLIT_SRCTRANSPARENT = 0x10000,  // honour the source's transparency
  BLIT_INVERTMASK = 0x20000,      // invert the mask of MaskFade and MaskCut (16 bits)
  BLIT_KEY = 0x40000,             // colour key (16 bits) or colour mask (32 bits)
  BLIT_NOLEVELSHORTCUT = 0x10000000,  // no level 0 / 256 shortcut of the 32-bit Blend
};

// Table column: what happens to the colour (flags bits 0-3).
enum class PixelOp : uint32_t {
  Copy = 0,
  Brightness = 1,
  Blend = 2,
  Add = 3,
  Subtract = 4,
  MaskFade = 5,
  MaskCut = 6,
  EffectAdd = 7,
  EffectSubtract = 8,
  EffectBlend = 9,
  Xor = 10,
  DestBlend = 11,
  KeyBlend = 12,
  AndMask = 13,
};

// Table row: what happens to the transparency (flags bits 4-5).
enum class AlphaMode : uint32_t {
  Source = 0,  // the source's transparency
  Union = 1,   // opacities add (32 bits) / flag cleared (16 bits)
  Erase = 2,   // the source's opacity is removed (32 bits) / flag set (16 bits)
  Keep = 3,    // T unchanged (32 bits) / the inverse of the old flag (16 bits)
};

constexpr uint32_t kOpMask = 0x0F;
constexpr uint32_t kTableIndexMask = 0x3F;

// The table index of an op in a row.
constexpr uint32_t BlitIndex(PixelOp op, AlphaMode row) { return uint32_t(row) << 4 | uint32_t(op); }

struct BlitParams {
  uint32_t flags = 0;   // bits 0-5 table index, then the BLIT_ flags
  uint32_t level = 0;   // low 16 bits read as a signed number
  uint32_t key = 0;     // colour key (16 bits: bits 0-14)
  uint32_t dest_key = 0;  // destination colour key (16-bit KeyBlend)
  uint32_t mask_word = 0;  // 16 bits: AND mask of AndMask; 32 bits: colour mask B, G, R
  RenderBitmap* mask = nullptr;  // mask bitmap of MaskFade and MaskCut
  uint32_t invert = 0;   // mask-invert words: all ones or 0 (16 bits)
  uint32_t invert2 = 0;
};

// The level as the routines read it.
inline int32_t BlitLevel(const BlitParams& p) { return int16_t(uint16_t(p.level)); }

// The highest level an op takes: 16 bits 32 (Brightness, MaskFade 64), 32
// bits 256 (Brightness, Blend, MaskFade 512). Levels outside 0..max index
// past the level tables, so blits clamp to this range.
int32_t MaxLevel(int depth, PixelOp op);
int32_t ClampLevel(int32_t level, int32_t max_level);

// Every table routine: addresses of the first pixel of the first row, pitches
// as signed byte distances to the next row down; mask and mask_pitch are 0
// where the op reads no mask. Width and height are pixels and rows.
using PixelRoutine = void (*)(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t width,
                              const BlitParams* params, ptrdiff_t dst_pitch, ptrdiff_t src_pitch,
                              ptrdiff_t mask_pitch, int32_t height);

// 4 rows (AlphaMode) x 16 columns (PixelOp), index flags AND 0x3F; an empty
// cell is null.
struct PixelOpTable {
  PixelRoutine cells[64] = {};
  PixelRoutine operator[](uint32_t index) const { return cells[index & kTableIndexMask]; }
};

// Sprite frame record of the game's static tables.
struct SpriteFrame {
  int16_t width, height;
  int16_t hot_x, hot_y;
  Rect source;
};

}  // namespace scr
