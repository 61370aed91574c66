// The AVX2 form of the MMX form's blend and fill loops, eight pixels per step,
// giving the same pixels; the palette and compose loops stay the SSE2 ones.
#include <cstring>

#include "dib/blend_arith_avx2.h"
#include "dib/blend_rows.h"

namespace blend::avx2 {
namespace {

// Lanes 0..n-1 set.
VESPRI_AVX2 inline __m256i LaneMask(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// n = 1..8 pixels, unused lanes zero and untouched.
VESPRI_AVX2 inline __m256i LoadPixels(const uint32_t* p, int n) {
  if (n == 8) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), LaneMask(n));
}

VESPRI_AVX2 inline void StorePixels(uint32_t* p, __m256i v, int n) {
  if (n == 8) return _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(p), LaneMask(n), v);
}

VESPRI_AVX2 inline __m256i Load(const SourcePixels& s, int x, int n) {
  return LoadPixels(reinterpret_cast<const uint32_t*>(s.row) + x, n);
}
VESPRI_AVX2 inline __m256i Load(const SourceColour& s, int, int) { return _mm256_set1_epi32(int(s.colour)); }

// The raw levels in 32-bit lanes.
VESPRI_AVX2 inline __m256i Raw(const SourceAlphaLevel&, int, int, __m256i s) { return _mm256_srli_epi32(s, 24); }
VESPRI_AVX2 inline __m256i Raw(const CoverageLevel& l, int x, int n, __m256i) {
  uint64_t v = 0;
  std::memcpy(&v, l.row + x, size_t(n));
  return _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(v)));
}

VESPRI_AVX2 inline bool AllEqual32(__m256i a, __m256i b) {
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1;
}

VESPRI_AVX2 inline bool AllClear(__m256i s) { return _mm256_testz_si256(s, _mm256_set1_epi32(int(0xFF000000u))); }
VESPRI_AVX2 inline bool AllOpaque(__m256i s) { return _mm256_testc_si256(s, _mm256_set1_epi32(int(0xFF000000u))); }

// The 32 pixels at x ored together.
VESPRI_AVX2 inline __m256i Or4(const SourcePixels& s, int x) {
  return _mm256_or_si256(_mm256_or_si256(Load(s, x, 8), Load(s, x + 8, 8)),
                         _mm256_or_si256(Load(s, x + 16, 8), Load(s, x + 24, 8)));
}

// Per-call constants of a blend.
template <int M>
struct Constants {
  WeightsOf<M> constant{}, opaque{};
  uint32_t opaqueWeight = 0;
};

// n pixels of opaque source at x, their level the scale.
template <int M, bool kCut, bool kUnscaled>
VESPRI_AVX2 inline __attribute__((always_inline)) void Opaque(uint32_t* d, int x, int n, __m256i s,
                                                              const Constants<M>& c) {
  if constexpr (M == kNormal && kUnscaled) {
    StorePixels(d + x, Select(LoadPixels(d + x, n), s, _mm256_set1_epi32(0x00FFFFFF)), n);
  } else {
    if (kCut && !c.opaqueWeight) return;  // the cut took the whole level
    StorePixels(d + x, BlendPixels<M>(LoadPixels(d + x, n), s, c.opaque), n);
  }
}

// n pixels of source s at x by their levels (or the constant weights).
template <int M, bool kCut, bool kUnscaled, class L>
VESPRI_AVX2 inline __attribute__((always_inline)) void Weighted(uint32_t* d, int x, int n, __m256i s, const L& level,
                                                                const Constants<M>& c) {
  WeightsOf<M> w = c.constant;
  if constexpr (!L::kConst) {
    __m256i levels = Raw(level, x, n, s);
    if constexpr (!kUnscaled) levels = ScaleLevels(level.scale, levels);
    if constexpr (kCut) levels = _mm256_and_si256(levels, _mm256_cmpgt_epi32(levels, _mm256_set1_epi32(2)));
    // Raw source alphas as levels were tested as clear and opaque pixels.
    if constexpr (!(L::kFromSource && kUnscaled && !kCut)) {
      if (_mm256_testz_si256(levels, levels)) return;
      if constexpr (M == kNormal) {
        if (AllEqual32(levels, _mm256_set1_epi32(255))) {
          return StorePixels(d + x, Select(LoadPixels(d + x, n), s, _mm256_set1_epi32(0x00FFFFFF)), n);
        }
      }
    }
    w = WeightsOf<M>::OfLevels(levels);
  }
  StorePixels(d + x, BlendPixels<M>(LoadPixels(d + x, n), s, w), n);
}

// Add and Subtract by the source's own alpha take clear pixels without a test.
template <int M, bool kCut, bool kUnscaled, class L>
constexpr bool kByOwnAlpha = L::kFromSource && kUnscaled && !kCut && (M == kAdd || M == kSubtract);

template <int M, bool kCut, bool kUnscaled, class S, class L>
VESPRI_AVX2 inline __attribute__((always_inline)) void Block(uint32_t* d, int x, int n, const S& src, const L& level,
                                                             const Constants<M>& c) {
  const __m256i s = Load(src, x, n);
  if constexpr (kByOwnAlpha<M, kCut, kUnscaled, L>) {
    // The weight a + 1 leaves clear pixels as they are.
    const __m256i dv = LoadPixels(d + x, n), t = ScaledByOwnAlpha(s);
    return StorePixels(d + x, M == kAdd ? _mm256_adds_epu8(dv, t) : _mm256_subs_epu8(dv, t), n);
  } else if constexpr (L::kFromSource) {
    // Unused lanes load as clear pixels.
    if (AllClear(s)) return;
    if (AllOpaque(s)) return Opaque<M, kCut, kUnscaled>(d, x, n, s, c);
  }
  Weighted<M, kCut, kUnscaled>(d, x, n, s, level, c);
}

// The whole blocks of a row whose levels come from the source alpha: runs of
// clear and of opaque blocks go in loops of their own, clear ones tested four
// blocks at a time. Returns where the row's tail starts.
template <int M, bool kCut, bool kUnscaled, class L>
VESPRI_AVX2 inline __attribute__((always_inline)) int SourceAlphaBlocks(uint32_t* d, int width, const SourcePixels& src,
                                                                        const L& level, const Constants<M>& c) {
  int x = 0;
  while (x + 8 <= width) {
    __m256i s = Load(src, x, 8);
    if (AllClear(s)) {
      for (x += 8; x + 32 <= width && AllClear(Or4(src, x));) x += 32;
    } else if (AllOpaque(s)) {
      do {
        Opaque<M, kCut, kUnscaled>(d, x, 8, s, c);
        x += 8;
      } while (x + 8 <= width && AllOpaque(s = Load(src, x, 8)));
    } else {
      Weighted<M, kCut, kUnscaled>(d, x, 8, s, level, c);
      x += 8;
    }
  }
  return x;
}

template <int M, bool kCut, bool kUnscaled, class S, class L>
VESPRI_AVX2 void BlendRows(const PixelRows& r, S src, L level) {
  Constants<M> c;
  if constexpr (L::kConst) c.constant = WeightsOf<M>::Const(Weight<kCut>(level.level));
  if constexpr (L::kFromSource) {
    c.opaqueWeight = Weight<kCut>(level.scale);
    c.opaque = WeightsOf<M>::Const(c.opaqueWeight);
  }
  uint8_t* dst = r.dst;
  const int width = r.width, height = r.height;  // kept in registers across the stores
  for (int y = 0; y < height; ++y, dst += r.dstStep, src.NextRow(), level.NextRow()) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    int x = 0;
    if constexpr (L::kFromSource && !kByOwnAlpha<M, kCut, kUnscaled, L>) {
      x = SourceAlphaBlocks<M, kCut, kUnscaled>(d, width, src, level, c);
    } else {
      for (; x + 8 <= width; x += 8) Block<M, kCut, kUnscaled>(d, x, 8, src, level, c);
    }
    if (x < width) Block<M, kCut, kUnscaled>(d, x, width - x, src, level, c);
  }
}

template <int M, bool kCut = false, class S, class L>
void BlendWide(const PixelRows& r, S src, L level) {
  if constexpr (!L::kConst) {
    if (level.scale == 255) return BlendRows<M, kCut, true>(r, src, level);
  }
  BlendRows<M, kCut, false>(r, src, level);
}

template <int M, bool>
struct OpacityLoop {
  static void Run(const PixelRows& r, uint32_t o) { BlendWide<M>(r, Pixels(r), ConstLevel{o}); }
};
template <int M, bool>
struct AlphaLoop {
  static void Run(const PixelRows& r, uint32_t o) { BlendWide<M>(r, Pixels(r), SourceAlphaLevel{o}); }
};
template <int M, bool>
struct ColorLoop {
  static void Run(const PixelRows& r, uint32_t c) { BlendWide<M>(r, SourceColour{c}, ConstLevel{c >> 24}); }
};
template <int M, bool>
struct MaskLoop {
  static void Run(const PixelRows& r, uint32_t c) {
    BlendWide<M>(r, SourceColour{c}, CoverageLevel{c >> 24, r.src, r.srcStep});
  }
};
void AlphaCutLoop(const PixelRows& r, uint32_t o) { BlendWide<kNormal, true>(r, Pixels(r), SourceAlphaLevel{o}); }

}  // namespace
}  // namespace blend::avx2

const BlendLoops kBlendLoopsAvx2 = {blend::kModeLoops<true, blend::avx2::OpacityLoop>,
                                    blend::kModeLoops<true, blend::avx2::AlphaLoop>,
                                    &blend::BlendOpacity8Loop<true>,
                                    &blend::avx2::AlphaCutLoop,
                                    &blend::ComposeOpacityLoop<true>,
                                    &blend::ComposeAlphaLoop<true>};
const FillLoops kFillLoopsAvx2 = {blend::kModeLoops<true, blend::avx2::ColorLoop>,
                                  blend::kModeLoops<true, blend::avx2::MaskLoop>, &blend::ComposeColorFillLoop<true>,
                                  &blend::ComposeMaskFillLoop<true>};
