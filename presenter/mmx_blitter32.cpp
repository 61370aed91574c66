// The SIMD 32-bit pixel routines: pairs of pixels widened to 16-bit words,
// weights A(i) = i + 1 (A(0) = 0) and Inv(i) = 256 - A(i) formed per pixel,
// sums shifted right by 8 and packed with saturation, then T by the row.
#include <emmintrin.h>

#include <cstring>

#include "presenter/mmx_blitters.h"
#include "presenter/pixel_op_table_maker.h"

namespace scr {
namespace {

inline __m128i Splat(int32_t v) { return _mm_set1_epi16(int16_t(v)); }

struct Operands {
  int32_t level;
  __m128i colour_mask;
};

// Word 3 of each pixel (its T byte, or a mask value) in all four of its words.
inline __m128i SpreadT(__m128i w) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, 0xFF), 0xFF); }
// A(x) = x + 1, and 0 for x = 0.
inline __m128i A(__m128i x) {
  return _mm_andnot_si128(_mm_cmpeq_epi16(x, _mm_setzero_si128()), _mm_add_epi16(x, Splat(1)));
}
inline __m128i Inv(__m128i x) { return _mm_sub_epi16(Splat(256), A(x)); }
inline __m128i Mul(__m128i a, __m128i b) { return _mm_mullo_epi16(a, b); }
inline __m128i Shr8(__m128i v) { return _mm_srli_epi16(v, 8); }
// (a * wa + b * wb) >> 8; the weights sum to 256, so the sum fits its word.
inline __m128i Weighted(__m128i a, __m128i wa, __m128i b, __m128i wb) {
  return Shr8(_mm_add_epi16(Mul(a, wa), Mul(b, wb)));
}

// Brightness b: toward black up to level 256, toward white above.
inline __m128i Bright(__m128i s, int32_t L) {
  if (L <= 256) return Shr8(Mul(s, Splat(L)));
  return Shr8(_mm_add_epi16(Mul(s, Splat(512 - L)), Splat(255 * (L - 256))));
}

// The colour words of two pixels (T words are replaced afterwards).
template <PixelOp op, bool transparent>
inline __m128i Colour(__m128i s, __m128i d, __m128i k, int32_t L) {
  const __m128i ts = SpreadT(s), td = SpreadT(d);
  const __m128i o = _mm_sub_epi16(Splat(255), ts);
  const __m128i level = Splat(L);
  if constexpr (op == PixelOp::Copy) {
    return transparent ? Weighted(s, Inv(ts), d, A(ts)) : s;
  } else if constexpr (op == PixelOp::Brightness) {
    return transparent ? Weighted(Bright(s, L), Inv(ts), d, A(ts)) : Bright(s, L);
  } else if constexpr (op == PixelOp::Blend) {
    if (L > 256) return Colour<PixelOp::Brightness, transparent>(s, d, k, L);
    if constexpr (transparent) {
      const __m128i w = Shr8(Mul(level, o));
      return Weighted(s, A(w), d, Inv(w));
    }
    return Weighted(s, level, d, Splat(256 - L));
  } else if constexpr (op == PixelOp::Add || op == PixelOp::Subtract || op == PixelOp::Xor) {
    const __m128i product = Mul(s, transparent ? A(Shr8(Mul(level, o))) : level);
    if constexpr (op == PixelOp::Add) return _mm_add_epi16(d, Shr8(product));  // the pack saturates at 255
    if constexpr (op == PixelOp::Xor) return _mm_xor_si128(d, Shr8(product));
    return Shr8(_mm_subs_epu16(_mm_slli_epi16(d, 8), product));
  } else if constexpr (op == PixelOp::DestBlend) {
    const __m128i w = transparent ? Shr8(Mul(Shr8(Mul(level, o)), Inv(td)))
                                  : Shr8(Mul(level, _mm_sub_epi16(Splat(255), td)));
    return Weighted(s, A(w), d, Inv(w));
  } else {
    static_assert(op == PixelOp::MaskFade);
    const __m128i c = _mm_min_epi16(_mm_max_epi16(_mm_add_epi16(SpreadT(k), Splat(L - 256)), _mm_setzero_si128()), Splat(255));
    const __m128i w = transparent ? Shr8(Mul(c, A(o))) : c;
    return Weighted(s, A(w), d, Inv(w));
  }
}

// The T bytes of the row (in the T byte of each pixel; other bytes are junk).
template <PixelOp op, AlphaMode row>
inline __m128i NewT(__m128i s, __m128i d) {
  if constexpr (op == PixelOp::DestBlend || row == AlphaMode::Keep) return d;
  if constexpr (row == AlphaMode::Source) return s;
  if constexpr (row == AlphaMode::Union) return _mm_subs_epu8(d, _mm_xor_si128(s, _mm_set1_epi8(-1)));
  return _mm_xor_si128(_mm_subs_epu8(s, d), _mm_set1_epi8(-1));  // Erase
}

// Four pixels (lo: pixels 0 and 1, hi: 2 and 3) of packed bytes.
template <PixelOp op, AlphaMode row, bool transparent>
inline __m128i Pixels(__m128i s, __m128i d, __m128i k, const Operands& o) {
  const __m128i zero = _mm_setzero_si128();
  s = _mm_and_si128(s, o.colour_mask);
  const __m128i lo = Colour<op, transparent>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                                             _mm_unpacklo_epi8(k, zero), o.level);
  const __m128i hi = Colour<op, transparent>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                                             _mm_unpackhi_epi8(k, zero), o.level);
  const __m128i t_bytes = _mm_set1_epi32(int32_t(0xFF000000u));
  return _mm_or_si128(_mm_andnot_si128(t_bytes, _mm_packus_epi16(lo, hi)), _mm_and_si128(t_bytes, NewT<op, row>(s, d)));
}

// The mask value (byte 0 of each mask pixel) moved into word 3 of its pixel.
inline __m128i MaskValues(__m128i m) { return _mm_slli_epi32(m, 24); }

template <PixelOp op, AlphaMode row, bool transparent>
void Rows(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t width, const Operands& o,
          ptrdiff_t dst_pitch, ptrdiff_t src_pitch, ptrdiff_t mask_pitch, int32_t height) {
  constexpr bool kMasked = op == PixelOp::MaskFade;
  const int32_t pairs = width / 2;
  for (int32_t y = 0; y < height; ++y) {
    int32_t i = 0;
    for (; i + 2 <= pairs; i += 2) {
      auto* dp = reinterpret_cast<__m128i*>(dst + 8 * i);
      const __m128i k = kMasked ? MaskValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + 8 * i)))
                                : _mm_setzero_si128();
      _mm_storeu_si128(dp, Pixels<op, row, transparent>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 8 * i)),
                                                        _mm_loadu_si128(dp), k, o));
    }
    if (i < pairs) {
      auto* dp = reinterpret_cast<__m128i*>(dst + 8 * i);
      const __m128i k = kMasked ? MaskValues(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + 8 * i)))
                                : _mm_setzero_si128();
      _mm_storel_epi64(dp, Pixels<op, row, transparent>(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + 8 * i)),
                                                        _mm_loadl_epi64(dp), k, o));
    }
    dst += dst_pitch;
    src += src_pitch;
    if constexpr (kMasked) mask += mask_pitch;
  }
}

template <PixelOp op, AlphaMode row>
void Routine(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t width, const BlitParams* params,
             ptrdiff_t dst_pitch, ptrdiff_t src_pitch, ptrdiff_t mask_pitch, int32_t height) {
  const Operands o{ClampLevel(BlitLevel(*params), MaxLevel(32, op)), _mm_set1_epi32(int32_t(params->mask_word))};
  if (params->flags & BLIT_SRCTRANSPARENT) {
    Rows<op, row, true>(dst, src, mask, width, o, dst_pitch, src_pitch, mask_pitch, height);
  } else {
    Rows<op, row, false>(dst, src, mask, width, o, dst_pitch, src_pitch, mask_pitch, height);
  }
}

}  // namespace

const PixelOpTable& MmxBlitter32() {
  static const PixelOpTable table =
      MakePixelOpTable32([]<PixelOp op, AlphaMode row>() { return &Routine<op, row>; });
  return table;
}

void Fill32Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height) {
  const uint64_t pair = uint64_t(value) << 32 | value;
  for (int32_t y = 0; y < height; ++y, dst += pitch)
    for (int32_t i = 0; i < width / 2; ++i) std::memcpy(dst + 8 * i, &pair, 8);
}

}  // namespace scr
