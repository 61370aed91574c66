// Per-pixel arithmetic of the 32-bit blends: the plain form on packed words and
// the MMX form as SSE2 on 16-bit lanes, four pixels per register.
#pragma once
#include <emmintrin.h>

#include <cstdint>

#include "dib/blend_tables.h"

namespace blend {

enum Mode : int { kNormal, kAdd, kSubtract, kMultiply, kScreen, kLighten, kDarken };
constexpr int kModeCount = 7;

// w(a): the weight of a level, a + 1, and 0 for level 0.
inline uint32_t LevelWeight(uint32_t a) { return a ? a + 1 : 0; }

namespace plain {

// B(d, t, w) on the B, G and R bytes; d's alpha stays. R and B share one word.
inline uint32_t BlendStep(uint32_t d, uint32_t t, uint32_t w) {
  const uint32_t drb = d & 0x00FF00FF, dg = d & 0x0000FF00;
  const uint32_t rb = ((((t & 0x00FF00FF) - drb) * w >> 8) + drb) & 0x00FF00FF;
  const uint32_t g = ((((t & 0x0000FF00) - dg) * w >> 8) + dg) & 0x0000FF00;
  return (d & 0xFF000000) | rb | g;
}

// a + floor((b − a) × f / 256) on all four bytes (bilinear taps).
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t arb = a & 0x00FF00FF, aga = (a >> 8) & 0x00FF00FF;
  const uint32_t rb = ((((b & 0x00FF00FF) - arb) * f >> 8) + arb) & 0x00FF00FF;
  const uint32_t ga = (((((b >> 8) & 0x00FF00FF) - aga) * f >> 8) + aga) & 0x00FF00FF;
  return rb | ga << 8;
}

// Applies f(s, d) to the B, G and R bytes; d's alpha stays.
template <class F>
inline uint32_t PerChannel(uint32_t d, uint32_t s, F f) {
  uint32_t out = d & 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= uint32_t(f((s >> shift) & 255, (d >> shift) & 255)) << shift;
  }
  return out;
}

// The result of mode M at weight w; products and clamps come from the tables.
template <int M>
inline uint32_t BlendPixel(uint32_t d, uint32_t s, uint32_t w, const BlendTables& t) {
  if constexpr (M == kNormal) {
    return BlendStep(d, s, w);
  } else if constexpr (M == kAdd) {
    return PerChannel(d, s, [w, &t](uint32_t sc, uint32_t dc) { return t.Clamp(int32_t(dc + (sc * w >> 8))); });
  } else if constexpr (M == kSubtract) {
    return PerChannel(d, s, [w, &t](uint32_t sc, uint32_t dc) { return t.Clamp(int32_t(dc) - int32_t(sc * w >> 8)); });
  } else if constexpr (M == kMultiply) {
    return BlendStep(d, PerChannel(d, s, [&t](uint32_t sc, uint32_t dc) { return t.MulDiv255Table[sc][dc]; }), w);
  } else if constexpr (M == kScreen) {
    return BlendStep(
        d, PerChannel(d, s, [&t](uint32_t sc, uint32_t dc) { return 255 - t.MulDiv255Table[255 - sc][255 - dc]; }), w);
  } else if constexpr (M == kLighten) {
    return BlendStep(d, PerChannel(d, s, [](uint32_t sc, uint32_t dc) { return sc > dc ? sc : dc; }), w);
  } else {
    static_assert(M == kDarken);
    return BlendStep(d, PerChannel(d, s, [](uint32_t sc, uint32_t dc) { return sc < dc ? sc : dc; }), w);
  }
}

}  // namespace plain

namespace sse2 {

// Weights of four pixels as 16-bit lanes (w, w, w, 0) per pixel: pixels 0-1
// in lo, 2-3 in hi. The alpha lane's 0 keeps the destination's alpha.
struct Weights {
  __m128i lo, hi;
};

inline Weights ConstWeights(uint32_t w) {
  const __m128i v = _mm_set_epi16(0, short(w), short(w), short(w), 0, short(w), short(w), short(w));
  return {v, v};
}

// Weights from four levels held in the low byte of each 32-bit lane.
inline Weights LevelWeights(__m128i levels) {
  // a + 1, and 0 where a is 0 (the compare adds -1); the upper words stay 0.
  const __m128i w = _mm_add_epi32(_mm_add_epi32(levels, _mm_set1_epi32(1)),
                                  _mm_cmpeq_epi32(levels, _mm_setzero_si128()));
  const __m128i lo = _mm_unpacklo_epi32(w, w), hi = _mm_unpackhi_epi32(w, w);
  constexpr int kSpread = _MM_SHUFFLE(1, 0, 0, 0);
  return {_mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, kSpread), kSpread),
          _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, kSpread), kSpread)};
}

// (a × x + 127) / 255 per 16-bit lane (or 32-bit lane with a zero upper
// word), for a and x in 0..255: round(a × x / 255), as 255 has no ties.
inline __m128i ScaleLevels(uint32_t a, __m128i x) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(_mm_set1_epi16(short(a)), x), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Weights of eight pixels from their levels in 16-bit lanes: pixels 0-3 in
// w0, 4-7 in w1.
inline void LevelWeights8(__m128i levels, Weights& w0, Weights& w1) {
  const __m128i w = _mm_add_epi16(_mm_add_epi16(levels, _mm_set1_epi16(1)),
                                  _mm_cmpeq_epi16(levels, _mm_setzero_si128()));
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i lo = _mm_unpacklo_epi16(w, w), hi = _mm_unpackhi_epi16(w, w);  // w0 w0 w1 w1 ...
  w0 = {_mm_and_si128(_mm_unpacklo_epi32(lo, lo), colourLanes), _mm_and_si128(_mm_unpackhi_epi32(lo, lo), colourLanes)};
  w1 = {_mm_and_si128(_mm_unpacklo_epi32(hi, hi), colourLanes), _mm_and_si128(_mm_unpackhi_epi32(hi, hi), colourLanes)};
}

inline __m128i Alphas(__m128i pixels) { return _mm_srli_epi32(pixels, 24); }

// (d & ~mask) | (s & mask).
inline __m128i Select(__m128i d, __m128i s, __m128i mask) {
  return _mm_or_si128(_mm_andnot_si128(mask, d), _mm_and_si128(s, mask));
}

// floor((t − d) × w / 256) as 16-bit lanes, exact for negative differences.
inline __m128i StepLanes(__m128i d16, __m128i t16, __m128i w16) {
  return _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(t16, d16), w16), 8);
}

// B(d, t, w) with the target given as 16-bit lanes; the base goes back as bytes.
inline __m128i BlendToward(__m128i d, __m128i tlo, __m128i thi, const Weights& w) {
  const __m128i z = _mm_setzero_si128();
  const __m128i lo = StepLanes(_mm_unpacklo_epi8(d, z), tlo, w.lo);
  const __m128i hi = StepLanes(_mm_unpackhi_epi8(d, z), thi, w.hi);
  return _mm_add_epi8(d, _mm_packus_epi16(lo, hi));
}

// floor(s × w / 256) per byte.
inline __m128i ScaledSource(__m128i s, const Weights& w) {
  const __m128i z = _mm_setzero_si128();
  return _mm_packus_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, z), w.lo), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, z), w.hi), 8));
}

// x = floor(a × b / 256), then + 1 when x ≥ 128: the MMX form's product.
inline __m128i MmxProduct(__m128i a16, __m128i b16) {
  const __m128i x = _mm_srli_epi16(_mm_mullo_epi16(a16, b16), 8);
  return _mm_add_epi16(x, _mm_srli_epi16(x, 7));
}

template <int M>
inline __m128i BlendPixels(__m128i d, __m128i s, const Weights& w) {
  const __m128i z = _mm_setzero_si128();
  if constexpr (M == kNormal) {
    return BlendToward(d, _mm_unpacklo_epi8(s, z), _mm_unpackhi_epi8(s, z), w);
  } else if constexpr (M == kAdd) {
    return _mm_adds_epu8(d, ScaledSource(s, w));
  } else if constexpr (M == kSubtract) {
    return _mm_subs_epu8(d, ScaledSource(s, w));
  } else if constexpr (M == kMultiply) {
    return BlendToward(d, MmxProduct(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z)),
                       MmxProduct(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z)), w);
  } else if constexpr (M == kScreen) {
    // The complements in 16-bit lanes share the unpacked d with the step.
    const __m128i ones = _mm_set1_epi16(255);
    auto screen = [&](__m128i s16, __m128i d16) {
      return _mm_sub_epi16(ones, MmxProduct(_mm_sub_epi16(ones, s16), _mm_sub_epi16(ones, d16)));
    };
    return BlendToward(d, screen(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z)),
                       screen(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z)), w);
  } else if constexpr (M == kLighten) {
    return BlendPixels<kNormal>(d, _mm_max_epu8(s, d), w);
  } else {
    static_assert(M == kDarken);
    return BlendPixels<kNormal>(d, _mm_min_epu8(s, d), w);
  }
}

}  // namespace sse2
}  // namespace blend
