// The MMX form's blend arithmetic on AVX2 registers, eight pixels per register,
// giving the SSE2 form's bytes: in byte-pair lanes, or unpacked as SSE2 does.
#pragma once
#include <immintrin.h>

#include <cstdint>
#include <type_traits>

#include "dib/blend_arith.h"

// Functions that use AVX2; called only when the processor has it.
#define VESPRI_AVX2 __attribute__((target("avx2")))

namespace blend::avx2 {

// w(level) of eight levels in 32-bit lanes.
VESPRI_AVX2 inline __m256i LevelWeights32(__m256i levels) {
  return _mm256_add_epi32(_mm256_add_epi32(levels, _mm256_set1_epi32(1)),
                          _mm256_cmpeq_epi32(levels, _mm256_setzero_si256()));
}

// Weights as 16-bit lanes (w, w, w, 0) per pixel: pixels 0, 1, 4, 5 in lo,
// 2, 3, 6, 7 in hi, as the byte unpacks order them (Multiply and Screen).
struct Weights {
  __m256i lo, hi;

  VESPRI_AVX2 static Weights Const(uint32_t w) {
    const __m256i v = _mm256_broadcastsi128_si256(sse2::ConstWeights(w).lo);
    return {v, v};
  }
  // From eight levels in 32-bit lanes.
  VESPRI_AVX2 static Weights OfLevels(__m256i levels) {
    const __m256i w = LevelWeights32(levels);
    const __m256i lo = _mm256_unpacklo_epi32(w, w), hi = _mm256_unpackhi_epi32(w, w);
    constexpr int kSpread = _MM_SHUFFLE(1, 0, 0, 0);
    return {_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lo, kSpread), kSpread),
            _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(hi, kSpread), kSpread)};
  }
};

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

// Weights for the pixels' bytes taken in pairs as 16-bit lanes: the (B, R)
// words of a pixel by even, its (G, A) words by odd, which holds 0 for A.
struct PairWeights {
  __m256i even, odd;

  VESPRI_AVX2 static PairWeights Const(uint32_t w) { return {_mm256_set1_epi16(short(w)), _mm256_set1_epi32(int(w))}; }
  // From eight levels in 32-bit lanes.
  VESPRI_AVX2 static PairWeights OfLevels(__m256i levels) {
    const __m256i w = LevelWeights32(levels);
    return {_mm256_or_si256(w, _mm256_slli_epi32(w, 16)), w};
  }
};

// B(d, t, w): a step floor((t − d) × w / 256) per byte, exact modulo 256 as
// the high byte of the word product, added to d. The (B, R) steps come down
// to the low bytes; the (G, A) ones stay in the high bytes.
VESPRI_AVX2 inline __m256i BlendTowardPairs(__m256i d, __m256i t, const PairWeights& w) {
  const __m256i low = _mm256_set1_epi16(0x00FF);
  const __m256i even = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_and_si256(t, low), _mm256_and_si256(d, low)), w.even);
  const __m256i odd = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_srli_epi16(t, 8), _mm256_srli_epi16(d, 8)), w.odd);
  return _mm256_add_epi8(d, _mm256_or_si256(_mm256_srli_epi16(even, 8), _mm256_andnot_si256(low, odd)));
}

// floor(c × w / 256) per byte c: (B, R) as the high words of (c << 8) ×
// w.even, (G, A) as the high bytes of c × w.odd where oddBytes is set (c × 256
// still fits a word).
VESPRI_AVX2 inline __m256i ScaledPairs(__m256i s, __m256i even, __m256i odd, __m256i oddBytes) {
  const __m256i blueRed = _mm256_mulhi_epu16(_mm256_slli_epi16(s, 8), even);
  const __m256i green = _mm256_mullo_epi16(_mm256_srli_epi16(s, 8), odd);
  return _mm256_or_si256(blueRed, _mm256_and_si256(green, oddBytes));
}

// floor(c × (a + 1) / 256) for the B, G and R bytes c of each pixel, a its
// own alpha, and 0 for the alpha byte: the weights a + 1 spread to both words
// by a byte shuffle, the A word's product dropped.
VESPRI_AVX2 inline __m256i ScaledByOwnAlpha(__m256i s) {
  constexpr char X = char(0x80);  // a zero byte
  const __m256i spread = _mm256_setr_epi8(3, X, 3, X, 7, X, 7, X, 11, X, 11, X, 15, X, 15, X,  //
                                          3, X, 3, X, 7, X, 7, X, 11, X, 11, X, 15, X, 15, X);
  const __m256i w = _mm256_add_epi16(_mm256_shuffle_epi8(s, spread), _mm256_set1_epi16(1));
  return ScaledPairs(s, w, w, _mm256_set1_epi32(0x0000FF00));
}

VESPRI_AVX2 inline __m256i MmxProduct(__m256i a16, __m256i b16) {
  const __m256i x = _mm256_srli_epi16(_mm256_mullo_epi16(a16, b16), 8);
  return _mm256_add_epi16(x, _mm256_srli_epi16(x, 7));
}

// Multiply and Screen, on unpacked words.
template <int M>
VESPRI_AVX2 inline __m256i BlendPixels(__m256i d, __m256i s, const Weights& w) {
  const __m256i z = _mm256_setzero_si256();
  if constexpr (M == kMultiply) {
    return BlendToward(d, MmxProduct(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(d, z)),
                       MmxProduct(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(d, z)), w);
  } else {
    static_assert(M == kScreen);
    const __m256i ones = _mm256_set1_epi16(255);
    const __m256i slo = _mm256_sub_epi16(ones, _mm256_unpacklo_epi8(s, z));
    const __m256i shi = _mm256_sub_epi16(ones, _mm256_unpackhi_epi8(s, z));
    const __m256i dlo = _mm256_sub_epi16(ones, _mm256_unpacklo_epi8(d, z));
    const __m256i dhi = _mm256_sub_epi16(ones, _mm256_unpackhi_epi8(d, z));
    return BlendToward(d, _mm256_sub_epi16(ones, MmxProduct(slo, dlo)), _mm256_sub_epi16(ones, MmxProduct(shi, dhi)),
                       w);
  }
}

// The other modes, on byte-pair words.
template <int M>
VESPRI_AVX2 inline __m256i BlendPixels(__m256i d, __m256i s, const PairWeights& w) {
  if constexpr (M == kNormal) {
    return BlendTowardPairs(d, s, w);
  } else if constexpr (M == kAdd) {
    return _mm256_adds_epu8(d, ScaledPairs(s, w.even, w.odd, _mm256_set1_epi16(short(0xFF00))));
  } else if constexpr (M == kSubtract) {
    return _mm256_subs_epu8(d, ScaledPairs(s, w.even, w.odd, _mm256_set1_epi16(short(0xFF00))));
  } else if constexpr (M == kLighten) {
    return BlendTowardPairs(d, _mm256_max_epu8(s, d), w);
  } else {
    static_assert(M == kDarken);
    return BlendTowardPairs(d, _mm256_min_epu8(s, d), w);
  }
}

// The weights each mode's BlendPixels takes (Const, OfLevels).
template <int M>
constexpr bool kUnpacked = M == kMultiply || M == kScreen;
template <int M>
using WeightsOf = std::conditional_t<kUnpacked<M>, Weights, PairWeights>;

}  // namespace blend::avx2
