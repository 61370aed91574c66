// The plain 16-bit pixel routines: one template per op and row, one loop per
// skip test, the colour through the level tables, then the row's flag rule.
#include "presenter/blitter16.h"

#include <algorithm>

#include "presenter/blit_tables.h"
#include "presenter/pixel_access.h"
#include "presenter/pixel_op_table_maker.h"

namespace scr {
namespace {

// Computes 16-bit blits one pixel at a time, with bit 15 as a flag above three 5-bit channels.
// Blitter16 hands out a table of Routine instances; Routine turns the parameter block into a
// Context and picks the skip test, Rows walks the rectangle, and Pixel works out the colour that
// WithFlag completes with the row's flag. The level tables and SpreadTable555 must be filled
// before the first blit, since Lookup reads both.
constexpr uint16_t kFlag = 0x8000;
constexpr uint16_t kColour = 0x7FFF;

// The parameters as the pixel loop needs them: the level clamped to the op's range, the keys cut
// to 15 bits because they are compared with colours without their flag.
struct Context {
  int32_t level;
  uint16_t key, dest_key, and_mask, invert;
};

// Table[level][s * 32 + d] for the three channels at once.
inline uint16_t Lookup(const uint8_t* level, uint16_t s, uint16_t d) {
  // Each channel gets a 10-bit field holding s * 32 + d: blue 3 over blue 7 reads entry 103.
  // Masking off bit 15 keeps the flag from indexing past SpreadTable555.
  const uint32_t i = SpreadTable555[s & kColour] << 5 | SpreadTable555[d & kColour];
  return uint16_t(level[i & 0x3FF] | level[(i >> 10) & 0x3FF] << 5 | level[(i >> 20) & 0x3FF] << 10);
}

template <Skip16 skip>
inline bool Skipped(uint16_t s, uint16_t key) {
  if constexpr (skip == Skip16::FlagOrKey) return (s & kFlag) || (s & kColour) == key;
  if constexpr (skip == Skip16::Key) return (s & kColour) == key;
  if constexpr (skip == Skip16::Flag) return (s & kFlag) != 0;
  return false;
}

// The row's flag rule on a colour.
template <AlphaMode row>
inline uint16_t WithFlag(uint16_t colour, uint16_t s, uint16_t d) {
  // The colour arrives with bit 15 clear, so an OR is enough to set the flag.
  if constexpr (row == AlphaMode::Source) return colour | (s & kFlag);
  if constexpr (row == AlphaMode::Union) return colour;
  if constexpr (row == AlphaMode::Erase) return colour | kFlag;
  return colour | (~d & kFlag);  // Keep: the inverse of the old flag
}

// The stored pixel, or false where the op itself skips the pixel.
template <PixelOp op, AlphaMode row>
inline bool Pixel(uint16_t s, uint16_t d, const uint8_t* mask, const Context& c, uint16_t& out) {
  const int32_t L = c.level;
  uint16_t colour;
  if constexpr (op == PixelOp::Copy) {
    colour = s & kColour;
  } else if constexpr (op == PixelOp::Brightness) {
    // Up to level 32 a destination of 0 leaves just the scaled source; above 32 the table ignores
    // d.
    colour = Lookup(AddLevelTable16[L], s, 0);
  } else if constexpr (op == PixelOp::Blend) {
    colour = Lookup(BlendLevelTable16[L], s, d);
  } else if constexpr (op == PixelOp::Add) {
    colour = Lookup(AddLevelTable16[L], s, d);
  } else if constexpr (op == PixelOp::Subtract) {
    colour = Lookup(SubLevelTable16[L], s, d);
  } else if constexpr (op == PixelOp::MaskFade) {
    // Only the low five bits of the mask pixel count; an invert of all ones turns m into 31 - m.
    const int32_t m = (Load16(mask) ^ c.invert) & 31;
    // Nonzero m is widened to 2..32 so that the top mask value 31 reaches full weight. Level 32
    // uses the mask as it is, lower levels weaken the source and higher ones strengthen it: m 15
    // at level 40 gives 16 + 8 = 24.
    const int32_t k = std::clamp((m ? m + 1 : 0) + L - 32, 0, 32);
    colour = Lookup(BlendLevelTable16[k], s, d);
  } else if constexpr (op == PixelOp::MaskCut) {
    const int32_t m = (Load16(mask) ^ c.invert) & 31;
    // Row 32 returns the source and row 0 the destination, so a pixel outside the cut keeps its
    // colour but still takes the row's flag.
    colour = Lookup(BlendLevelTable16[m < L ? 32 : 0], s, d);
  } else if constexpr (op == PixelOp::EffectAdd) {
    // An unflagged source pixel is added to 0, so it replaces the destination at the given level.
    colour = Lookup(AddLevelTable16[L], s, (s & kFlag) ? d : 0);
  } else if constexpr (op == PixelOp::EffectSubtract) {
    colour = (s & kFlag) ? Lookup(SubLevelTable16[L], s, d) : Lookup(AddLevelTable16[L], s, 0);
  } else if constexpr (op == PixelOp::EffectBlend) {
    // A flagged pixel whose colour equals the key is still blended.
    if (!(s & kFlag) && s == c.key) return false;
    colour = (s & kFlag) ? Lookup(BlendLevelTable16[L], s, d) : uint16_t(s & kColour);
  } else if constexpr (op == PixelOp::Xor) {
    colour = (s ^ d) & kColour;
  } else if constexpr (op == PixelOp::DestBlend) {
    colour = (d & kFlag) ? uint16_t(s & kColour) : Lookup(BlendLevelTable16[L], s, d);
  } else if constexpr (op == PixelOp::KeyBlend) {
    colour = (d & kColour) == c.dest_key ? Lookup(BlendLevelTable16[L], s, d) : uint16_t(s & kColour);
  } else {
    static_assert(op == PixelOp::AndMask);
    // The row rule applies to the source before the AND; Keep's inverted flag
    // is not masked.
    if constexpr (row == AlphaMode::Keep) {
      out = uint16_t((s & c.and_mask & kColour) | (~d & kFlag));
    } else {
      out = uint16_t(WithFlag<row>(s & kColour, s, d) & c.and_mask);
    }
    return true;
  }
  out = WithFlag<row>(colour, s, d);
  return true;
}

template <PixelOp op, AlphaMode row, Skip16 skip>
void Rows(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t width, const Context& c, ptrdiff_t dst_pitch,
          ptrdiff_t src_pitch, ptrdiff_t mask_pitch, int32_t height) {
  constexpr bool kMasked = op == PixelOp::MaskFade || op == PixelOp::MaskCut;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t s = Load16(src + 2 * x);
      if (Skipped<skip>(s, c.key)) continue;
      uint8_t* d = dst + 2 * x;
      uint16_t out;
      if (Pixel<op, row>(s, Load16(d), kMasked ? mask + 2 * x : nullptr, c, out)) Store16(d, out);
    }
    dst += dst_pitch;
    src += src_pitch;
    if constexpr (kMasked) mask += mask_pitch;
  }
}

template <PixelOp op, AlphaMode row>
void Routine(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t width, const BlitParams* params,
             ptrdiff_t dst_pitch, ptrdiff_t src_pitch, ptrdiff_t mask_pitch, int32_t height) {
  // A negative level becomes 0 here, before it can serve as a table row.
  const Context c{ClampLevel(BlitLevel(*params), MaxLevel(16, op)), uint16_t(params->key & kColour),
                  uint16_t(params->dest_key & kColour), uint16_t(params->mask_word), uint16_t(params->invert)};
  // The skip test is settled once per blit and becomes a template argument, so the pixel loop
  // tests no flags word.
  WithSkip16(SkipTest16(op, params->flags), [&]<Skip16 skip>() {
    Rows<op, row, skip>(dst, src, mask, width, c, dst_pitch, src_pitch, mask_pitch, height);
  });
}

// The row loop of the fill helpers.
template <typename PixelFn>
void EachPixel(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height, PixelFn fn) {
  for (int32_t y = 0; y < height; ++y, dst += pitch) {
    for (int32_t x = 0; x < width; ++x) Store16(dst + 2 * x, fn(Load16(dst + 2 * x)));
  }
}

}  // namespace

const PixelOpTable& Blitter16() {
  static const PixelOpTable table =
      MakePixelOpTable16([]<PixelOp op, AlphaMode row>() { return &Routine<op, row>; });
  return table;
}

void Fill16(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height) {
  EachPixel(dst, width, pitch, height, [value](uint16_t) { return uint16_t(value); });
}

void SetFlag16(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height) {
  EachPixel(dst, width, pitch, height, [](uint16_t v) { return uint16_t(v | kFlag); });
}

void ClearFlag16(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height) {
  EachPixel(dst, width, pitch, height, [](uint16_t v) { return uint16_t(v & kColour); });
}

}  // namespace scr
