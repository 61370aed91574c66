// The MMX form's blend arithmetic on AVX2 registers, eight pixels per register:
// each 128-bit half is worked exactly as the SSE2 form works its four pixels.
#pragma once
#include <immintrin.h>

#include <cstdint>

#include "dib/blend_arith.h"

// Functions that use AVX2; called only when the processor has it.
#define VESPRI_AVX2 __attribute__((target("avx2")))

namespace blend::avx2 {

// Weights as 16-bit lanes (w, w, w, 0) per pixel: pixels 0, 1, 4, 5 in lo,
// 2, 3, 6, 7 in hi, as the byte unpacks order them.
struct Weights {
  __m256i lo, hi;
};

VESPRI_AVX2 inline Weights ConstWeights(uint32_t w) {
  const __m256i v = _mm256_broadcastsi128_si256(sse2::ConstWeights(w).lo);
  return {v, v};
}

// Weights from eight levels in 32-bit lanes.
VESPRI_AVX2 inline Weights LevelWeights(__m256i levels) {
  const __m256i w = _mm256_add_epi32(_mm256_add_epi32(levels, _mm256_set1_epi32(1)),
                                     _mm256_cmpeq_epi32(levels, _mm256_setzero_si256()));
  const __m256i lo = _mm256_unpacklo_epi32(w, w), hi = _mm256_unpackhi_epi32(w, w);
  constexpr int kSpread = _MM_SHUFFLE(1, 0, 0, 0);
  return {_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lo, kSpread), kSpread),
          _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(hi, kSpread), kSpread)};
}

// (a × x + 127) / 255 per 32-bit lane holding x in 0..255.
VESPRI_AVX2 inline __m256i ScaleLevels(uint32_t a, __m256i x) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_set1_epi16(short(a)), x), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// s where a byte of mask is 0xFF, d where it is 0.
VESPRI_AVX2 inline __m256i Select(__m256i d, __m256i s, __m256i mask) { return _mm256_blendv_epi8(d, s, mask); }

VESPRI_AVX2 inline __m256i StepLanes(__m256i d16, __m256i t16, __m256i w16) {
  return _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(t16, d16), w16), 8);
}

VESPRI_AVX2 inline __m256i BlendToward(__m256i d, __m256i tlo, __m256i thi, const Weights& w) {
  const __m256i z = _mm256_setzero_si256();
  const __m256i lo = StepLanes(_mm256_unpacklo_epi8(d, z), tlo, w.lo);
  const __m256i hi = StepLanes(_mm256_unpackhi_epi8(d, z), thi, w.hi);
  return _mm256_add_epi8(d, _mm256_packus_epi16(lo, hi));
}

// floor(s × w / 256) per byte, as the high word of (s × 256) × w.
VESPRI_AVX2 inline __m256i ScaledSource(__m256i s, const Weights& w) {
  const __m256i z = _mm256_setzero_si256();
  return _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(z, s), w.lo),
                             _mm256_mulhi_epu16(_mm256_unpackhi_epi8(z, s), w.hi));
}

// floor(c × (a + 1) / 256) for the B, G and R bytes c of each pixel, a its
// own alpha, and 0 for the alpha byte: ScaledSource with the weights a + 1,
// in 16-bit lanes of byte pairs, so that no unpack or pack is needed. (B, R)
// go as the high words of (c << 8) × w, (G, A) as the low words of c × w
// with the A word dropped; c × 256 still fits a word.
VESPRI_AVX2 inline __m256i ScaledByOwnAlpha(__m256i s) {
  constexpr char X = char(0x80);  // a zero byte
  const __m256i spread = _mm256_setr_epi8(3, X, 3, X, 7, X, 7, X, 11, X, 11, X, 15, X, 15, X,  //
                                          3, X, 3, X, 7, X, 7, X, 11, X, 11, X, 15, X, 15, X);
  const __m256i w = _mm256_add_epi16(_mm256_shuffle_epi8(s, spread), _mm256_set1_epi16(1));
  const __m256i blueRed = _mm256_mulhi_epu16(_mm256_slli_epi16(s, 8), w);
  const __m256i green = _mm256_mullo_epi16(_mm256_srli_epi16(s, 8), w);
  return _mm256_or_si256(blueRed, _mm256_and_si256(green, _mm256_set1_epi32(0x0000FF00)));
}

VESPRI_AVX2 inline __m256i MmxProduct(__m256i a16, __m256i b16) {
  const __m256i x = _mm256_srli_epi16(_mm256_mullo_epi16(a16, b16), 8);
  return _mm256_add_epi16(x, _mm256_srli_epi16(x, 7));
}

template <int M>
VESPRI_AVX2 inline __m256i BlendPixels(__m256i d, __m256i s, const Weights& w) {
  const __m256i z = _mm256_setzero_si256();
  if constexpr (M == kNormal) {
    return BlendToward(d, _mm256_unpacklo_epi8(s, z), _mm256_unpackhi_epi8(s, z), w);
  } else if constexpr (M == kAdd) {
    return _mm256_adds_epu8(d, ScaledSource(s, w));
  } else if constexpr (M == kSubtract) {
    return _mm256_subs_epu8(d, ScaledSource(s, w));
  } else if constexpr (M == kMultiply) {
    return BlendToward(d, MmxProduct(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(d, z)),
                       MmxProduct(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(d, z)), w);
  } else if constexpr (M == kScreen) {
    const __m256i ones = _mm256_set1_epi16(255);
    const __m256i slo = _mm256_sub_epi16(ones, _mm256_unpacklo_epi8(s, z));
    const __m256i shi = _mm256_sub_epi16(ones, _mm256_unpackhi_epi8(s, z));
    const __m256i dlo = _mm256_sub_epi16(ones, _mm256_unpacklo_epi8(d, z));
    const __m256i dhi = _mm256_sub_epi16(ones, _mm256_unpackhi_epi8(d, z));
    return BlendToward(d, _mm256_sub_epi16(ones, MmxProduct(slo, dlo)), _mm256_sub_epi16(ones, MmxProduct(shi, dhi)),
                       w);
  } else if constexpr (M == kLighten) {
    return BlendPixels<kNormal>(d, _mm256_max_epu8(s, d), w);
  } else {
    static_assert(M == kDarken);
    return BlendPixels<kNormal>(d, _mm256_min_epu8(s, d), w);
  }
}

}  // namespace blend::avx2
