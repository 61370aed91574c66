// The plain 32-bit pixel routines: one template per op and row, one loop per
// flag class, multiplications through Mul255Table and Mul256Table.
#include "presenter/blitter32.h"

#include <algorithm>
#include <cstring>

#include "presenter/blit_tables.h"
#include "presenter/pixel_op_table_maker.h"

namespace scr {
namespace {

// Computes 32-bit blits byte by byte, where T in byte 3 is transparency: 0 is opaque, 255 fully
// clear. Routine clamps the level, sorts the flags into a transparent and a colour-mask case and
// runs the matching Rows instance, which sends each colour byte through Channel and then T through
// NewT. The products come from tables that must be filled beforehand, and each is rounded down on
// its own.
inline uint32_t M255(uint32_t a, uint32_t x) { return Mul255Table[a][x]; }
inline uint32_t M256(uint32_t a, uint32_t x) { return Mul256Table[a][x]; }

// Brightness: toward black up to 256, toward white above.
inline uint32_t Bright(int32_t L, uint32_t s) {
  // Both halves meet at 256, where the result is s itself. Level 384 with s 100 gives 50 + 127 =
  // 177, and 512 gives 255 whatever s is.
  return L <= 256 ? M256(uint32_t(L), s) : M256(uint32_t(512 - L), s) + M256(uint32_t(L - 256), 255);
}

// Blend by weight w of 0..255.
inline uint32_t Weighted(uint32_t w, uint32_t s, uint32_t d) { return M255(w, s) + M255(255 - w, d); }

struct Context {
  int32_t level;
  uint8_t colour_mask[3];
};

// One channel; o is the source opacity, t_s and t_d the T bytes, k the mask value.
template <PixelOp op, bool transparent>
inline uint32_t Channel(uint32_t s, uint32_t d, int32_t L, uint32_t o, uint32_t t_s, uint32_t t_d, uint32_t k) {
  if constexpr (op == PixelOp::Copy) {
    // o and t_s add up to 255, so an opaque pixel replaces d exactly and a fully transparent one
    // leaves it as it was.
    return transparent ? M255(o, s) + M255(t_s, d) : s;
  } else if constexpr (op == PixelOp::Brightness) {
    return transparent ? M255(o, Bright(L, s)) + M255(t_s, d) : Bright(L, s);
  } else if constexpr (op == PixelOp::Blend) {
    // Above 256 the source is brightened toward white, and d counts only through the source's
    // transparency.
    if (L > 256) return Channel<PixelOp::Brightness, transparent>(s, d, L, o, t_s, t_d, k);
    if constexpr (transparent) return Weighted(M256(uint32_t(L), o), s, d);
    return M256(uint32_t(L), s) + M256(uint32_t(256 - L), d);
  } else if constexpr (op == PixelOp::Add) {
    const uint32_t v = transparent ? M255(o, M256(uint32_t(L), s)) : M256(uint32_t(L), s);
    return std::min(255u, d + v);
  } else if constexpr (op == PixelOp::Subtract) {
    const uint32_t v = transparent ? M255(o, M256(uint32_t(L), s)) : M256(uint32_t(L), s);
    return d > v ? d - v : 0;
  } else if constexpr (op == PixelOp::Xor) {
    return d ^ (transparent ? M255(o, M256(uint32_t(L), s)) : M256(uint32_t(L), s));
  } else if constexpr (op == PixelOp::DestBlend) {
    // The destination's own opacity weights the source: with an opaque source, t_d 55 at level 128
    // gives 200 * 128 / 256 = 100. A fully transparent destination keeps its colour.
    return Weighted(M256(uint32_t(L), transparent ? M255(255 - t_d, o) : 255 - t_d), s, d);
  } else {
    static_assert(op == PixelOp::MaskFade);
    // k of 0..255 and a level of 0..512 give indexes -256..511, exactly what ClampTable covers.
    // Level 256 leaves the mask value unchanged; k 100 at level 300 gives 144.
    const uint32_t w = ClampTable[int32_t(k) + L - 256];
    return Weighted(transparent ? M255(w, o) : w, s, d);
  }
}

template <AlphaMode row>
inline uint8_t NewT(uint32_t t_s, uint32_t t_d) {
  if constexpr (row == AlphaMode::Source) return uint8_t(t_s);
  if constexpr (row == AlphaMode::Union) return AlphaUnionTable[t_d][t_s];
  if constexpr (row == AlphaMode::Erase) return AlphaEraseTable[t_d][t_s];
  return uint8_t(t_d);
}

template <PixelOp op, AlphaMode row, bool transparent, bool colour_mask>
void Rows(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t width, const Context& c, ptrdiff_t dst_pitch,
          ptrdiff_t src_pitch, ptrdiff_t mask_pitch, int32_t height) {
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* d = dst + 4 * x;
      const uint8_t* s = src + 4 * x;
      const uint32_t t_s = s[3], t_d = d[3];
      const uint32_t k = op == PixelOp::MaskFade ? mask[4 * x] : 0;
      for (int ch = 0; ch < 3; ++ch) {
        const uint32_t sv = colour_mask ? s[ch] & c.colour_mask[ch] : s[ch];
        d[ch] = uint8_t(Channel<op, transparent>(sv, d[ch], c.level, 255 - t_s, t_s, t_d, k));
      }
      // The source's T is passed on even where the colour was treated as opaque.
      if constexpr (op != PixelOp::DestBlend) d[3] = NewT<row>(t_s, t_d);
    }
    dst += dst_pitch;
    src += src_pitch;
    if constexpr (op == PixelOp::MaskFade) mask += mask_pitch;
  }
}

template <PixelOp op, AlphaMode row>
void Routine(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t width, const BlitParams* params,
             ptrdiff_t dst_pitch, ptrdiff_t src_pitch, ptrdiff_t mask_pitch, int32_t height) {
  const uint32_t m = params->mask_word;
  const Context c{ClampLevel(BlitLevel(*params), MaxLevel(32, op)), {uint8_t(m), uint8_t(m >> 8), uint8_t(m >> 16)}};
  // Bits 16-23 are matched as a whole: with BLIT_INVERTMASK also set, neither case applies and the
  // source counts as opaque and unmasked.
  const uint32_t flag_class = (params->flags >> 16) & 0xFF;
  bool transparent = flag_class == 0x05 || flag_class == 0x01;
  bool colour_mask = flag_class == 0x05 || flag_class == 0x04;
  // MaskFade looks at the transparency bit alone and masks the colour every time, so mask_word
  // needs 0xFF in its three low bytes to leave the source colour whole.
  if (op == PixelOp::MaskFade) {
    transparent = (params->flags & BLIT_SRCTRANSPARENT) != 0;
    colour_mask = true;
  }
  const auto run = [&]<bool T, bool M>() {
    Rows<op, row, T, M>(dst, src, mask, width, c, dst_pitch, src_pitch, mask_pitch, height);
  };
  if (transparent && colour_mask) return run.template operator()<true, true>();
  if (colour_mask) return run.template operator()<false, true>();
  if (transparent) return run.template operator()<true, false>();
  run.template operator()<false, false>();
}

}  // namespace

const PixelOpTable& Blitter32() {
  static const PixelOpTable table =
      MakePixelOpTable32([]<PixelOp op, AlphaMode row>() { return &Routine<op, row>; });
  return table;
}

void Fill32(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height) {
  for (int32_t y = 0; y < height; ++y, dst += pitch) {
    for (int32_t x = 0; x < width; ++x) std::memcpy(dst + 4 * x, &value, 4);
  }
}

void SetT32(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height, uint8_t t) {
  for (int32_t y = 0; y < height; ++y, dst += pitch) {
    for (int32_t x = 0; x < width; ++x) dst[4 * x + 3] = t;
  }
}

}  // namespace scr
