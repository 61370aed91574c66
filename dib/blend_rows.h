// The row-loop drivers of the blends and fills, one per form, over small
// adapters for the source (pixels, palette, colour) and the per-pixel level.
#pragma once
#include <array>
#include <cstring>
#include <utility>

#include "dib/blend_arith.h"
#include "dib/blend_loop_cache.h"

namespace blend {

// Pixel and level adapters. Plain: At(x). SSE2: Load(x, n) for n = 0..4
// pixels, unused lanes zero. NextRow() after each row.

inline __m128i LoadPixels(const uint32_t* p, int n) {
  // The direct load reads 16 bytes at any alignment, so it is kept for four whole pixels.
  if (n == 4) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Going through tmp avoids reading past the row's end. With n = 0 nothing is read and all lanes
  // are zero, which the second half of a short block relies on.
  uint32_t tmp[4] = {};
  std::memcpy(tmp, p, size_t(n) * 4);
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(tmp));
}

inline void StorePixels(uint32_t* p, __m128i v, int n) {
  if (n == 4) return _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  // Only the first n pixels are written back, so whatever the other lanes hold never reaches the
  // destination.
  uint32_t tmp[4];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(tmp), v);
  std::memcpy(p, tmp, size_t(n) * 4);
}

// Four bytes as the low bytes of four 32-bit lanes.
inline __m128i LoadBytes(const uint8_t* p, int n) {
  // Starting from 0 makes the bytes past n read as level 0. The two unpacks then widen each byte:
  // 10, 20, 30, 40 become four 32-bit lanes with the same values in the same order.
  uint32_t v = 0;
  std::memcpy(&v, p, size_t(n));
  const __m128i z = _mm_setzero_si128();
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), z), z);
}

// step is in bytes, which is why row stays a byte pointer and is cast only for reading.
struct SourcePixels {
  const uint8_t* row;
  ptrdiff_t step;
  uint32_t At(int x) const { return reinterpret_cast<const uint32_t*>(row)[x]; }
  __m128i Load(int x, int n) const { return LoadPixels(reinterpret_cast<const uint32_t*>(row) + x, n); }
  void NextRow() { row += step; }
};

// Any byte can be an index, so palette must have 256 entries. It is borrowed and has to outlive
// the loop.
struct SourcePalette {
  const uint8_t* row;
  ptrdiff_t step;
  const uint32_t* palette;
  uint32_t At(int x) const { return palette[row[x]]; }
  __m128i Load(int x, int n) const {
    uint32_t tmp[4] = {};
    // Only n indices are read; the remaining lanes stay 0.
    for (int i = 0; i < n; ++i) tmp[i] = palette[row[x + i]];
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(tmp));
  }
  void NextRow() { row += step; }
};

struct SourceColour {
  uint32_t colour;
  uint32_t At(int) const { return colour; }
  // Fills all four lanes whatever n is; StorePixels drops the ones past n.
  __m128i Load(int, int) const { return _mm_set1_epi32(int(colour)); }
  void NextRow() {}
};

// The same level for every pixel.
struct ConstLevel {
  static constexpr bool kConst = true;
  // Set only where the level comes from the source's own alpha. It turns on the clear and opaque
  // block tests, which would be wrong for levels from elsewhere.
  static constexpr bool kFromSource = false;
  uint32_t level;
  uint32_t At(int, uint32_t, const BlendTables&) const { return level; }
  void NextRow() {}
};

// Per-pixel levels (scale × raw + 127) / 255, raw the source alpha or the
// coverage. SSE2: Raw(x, n, s) gives the raw bytes in 32-bit lanes.
struct SourceAlphaLevel {
  static constexpr bool kConst = false;
  static constexpr bool kFromSource = true;
  uint32_t scale;  // the opacity
  // For example, scale 128 and alpha 128 give (16384 + 127) / 255 = 64. Both indices must lie in
  // 0..255.
  uint32_t At(int, uint32_t s, const BlendTables& t) const { return t.MulDiv255Table[scale][s >> 24]; }
  __m128i Raw(int, int, __m128i s) const { return sse2::Alphas(s); }
  void NextRow() {}
};

// Coverage is one byte per pixel with its own row step, so this adapter walks the mask while
// SourceColour stays put.
struct CoverageLevel {
  static constexpr bool kConst = false;
  static constexpr bool kFromSource = false;
  uint32_t scale;  // the colour's alpha
  const uint8_t* row;
  ptrdiff_t step;
  uint32_t At(int x, uint32_t, const BlendTables& t) const { return t.MulDiv255Table[scale][row[x]]; }
  __m128i Raw(int x, int n, __m128i) const { return LoadBytes(row + x, n); }
  void NextRow() { row += step; }
};

// Levels of four pixels in 32-bit lanes.
template <class L>
inline __m128i Levels4(const L& level, int x, int n, __m128i s) {
  // ConstLevel has no Raw or scale, so the choice must be made at compile time. The compose driver
  // uses these levels as table indices.
  if constexpr (L::kConst) {
    return _mm_set1_epi32(int(level.level));
  } else {
    return sse2::ScaleLevels(level.scale, level.Raw(x, n, s));
  }
}

// Level to weight: w(a), or with the cut, 0 for levels below 3.
template <bool kCut>
inline uint32_t Weight(uint32_t a) {
  // With the cut, level 2 weighs 0 and level 3 weighs 4; without it, level 2 weighs 3.
  return kCut && a < 3 ? 0 : LevelWeight(a);
}

// Blend drivers. A zero weight leaves a pixel as it is in every mode, so
// such pixels are skipped.
template <int M, bool kCut, class S, class L>
void BlendPlain(uint8_t* dst, ptrdiff_t dstStep, int width, int height, S src, L level) {
  const BlendTables& t = GetBlendTables();
  for (int y = 0; y < height; ++y, dst += dstStep, src.NextRow(), level.NextRow()) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    for (int x = 0; x < width; ++x) {
      const uint32_t s = src.At(x);
      // The cut acts on the scaled level, not the raw alpha: at opacity 128, alpha 4 gives level 2
      // and is dropped, while alpha 5 gives level 3 and is kept.
      const uint32_t w = Weight<kCut>(level.At(x, s, t));
      if (w) d[x] = plain::BlendPixel<M>(d[x], s, w, t);
    }
  }
}

// Eight pixels per step: their levels are scaled and turned into weights
// together in 16-bit lanes. kUnscaled: the scale is 255, so levels are raw.
template <int M, bool kCut, bool kUnscaled, class S, class L>
void BlendSse2Rows(uint8_t* dst, ptrdiff_t dstStep, int width, int height, S src, L level) {
  // Serves constant levels only; with per-pixel levels these weights are replaced before any blend
  // uses them.
  sse2::Weights constWeights{};
  if constexpr (L::kConst) constWeights = sse2::ConstWeights(Weight<kCut>(level.level));
  // Levels taken from the source alpha: a clear pixel's level is 0 and an
  // opaque one's is the scale, so blocks of only those need no level arithmetic.
  sse2::Weights opaqueWeights{};
  uint32_t opaqueWeight = 0;
  if constexpr (L::kFromSource) {
    // Scaling alpha 255 gives back the scale itself, so one weight covers each opaque pixel. It is
    // 0 when the cut applies and the opacity is below 3.
    opaqueWeight = Weight<kCut>(level.scale);
    opaqueWeights = sse2::ConstWeights(opaqueWeight);
  }
  const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  for (int y = 0; y < height; ++y, dst += dstStep, src.NextRow(), level.NextRow()) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    // Blends n (1..8) pixels at x; inlined with n = 8 for the body of the row.
    auto block = [&](int x, int n) __attribute__((always_inline)) {
      // Splits the block over two registers: n = 6 gives 4 and 2, n = 3 gives 3 and 0. With n1 = 0
      // the second load reads nothing and the second store is skipped.
      const int n0 = n < 4 ? n : 4, n1 = n - n0;
      const __m128i s0 = src.Load(x, n0), s1 = src.Load(x + 4, n1);
      sse2::Weights w0 = constWeights, w1 = constWeights;
      if constexpr (L::kFromSource) {
        // Unused lanes of a short block load as clear pixels.
        const __m128i any = _mm_and_si128(_mm_or_si128(s0, s1), alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) return;
        // The unused lanes of a short block have alpha 0, so only full blocks of eight pass this
        // test; an opaque row tail takes the general path below.
        const __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(all, alphaMask)) == 0xFFFF) {
          if (!kUnscaled && !opaqueWeight) return;  // the cut took the whole level
          if constexpr (M == kNormal) {
            if constexpr (kUnscaled) {
              // Weight 256 replaces the colour outright. The mask takes B, G and R from the source
              // and keeps the destination's alpha byte.
              const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
              StorePixels(d + x, sse2::Select(LoadPixels(d + x, n0), s0, colour), n0);
              if (n1) StorePixels(d + x + 4, sse2::Select(LoadPixels(d + x + 4, n1), s1, colour), n1);
              return;
            }
          }
          w0 = w1 = opaqueWeights;
          StorePixels(d + x, sse2::BlendPixels<M>(LoadPixels(d + x, n0), s0, w0), n0);
          if (n1) StorePixels(d + x + 4, sse2::BlendPixels<M>(LoadPixels(d + x + 4, n1), s1, w1), n1);
          return;
        }
      }
      if constexpr (!L::kConst) {
        // Levels are at most 255, so the signed pack can't saturate. Pixels x..x+3 land in the low
        // half and the rest in the high half, matching w0 and w1.
        __m128i levels = _mm_packs_epi32(level.Raw(x, n0, s0), level.Raw(x + 4, n1, s1));
        if constexpr (!kUnscaled) levels = sse2::ScaleLevels(level.scale, levels);
        // The compare gives all ones above 2, so levels 0..2 become 0. It must follow the scaling
        // to agree with Weight.
        if constexpr (kCut) levels = _mm_and_si128(levels, _mm_cmpgt_epi16(levels, _mm_set1_epi16(2)));
        // Lanes past n hold level 0, so a short block whose pixels all weigh nothing also leaves
        // here without a store.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(levels, _mm_setzero_si128())) == 0xFFFF) return;
        // Full levels give w = 256 everywhere: Normal takes the source colour.
        if constexpr (M == kNormal) {
          if (_mm_movemask_epi8(_mm_cmpeq_epi16(levels, _mm_set1_epi16(255))) == 0xFFFF) {
            const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
            StorePixels(d + x, sse2::Select(LoadPixels(d + x, n0), s0, colour), n0);
            if (n1) StorePixels(d + x + 4, sse2::Select(LoadPixels(d + x + 4, n1), s1, colour), n1);
            return;
          }
        }
        sse2::LevelWeights8(levels, w0, w1);
      }
      StorePixels(d + x, sse2::BlendPixels<M>(LoadPixels(d + x, n0), s0, w0), n0);
      if (n1) StorePixels(d + x + 4, sse2::BlendPixels<M>(LoadPixels(d + x + 4, n1), s1, w1), n1);
    };
    int x = 0;
    // Passing a literal 8 lets the inlined block drop its partial loads and stores; the 1..7
    // pixels left over go through the copying ones.
    for (; x + 8 <= width; x += 8) block(x, 8);
    if (x < width) block(x, width - x);
  }
}

// At scale 255 the formula returns the raw level, (255 × a + 127) / 255 = a, so the rows can skip
// the multiplication. ConstLevel has no scale, hence the compile-time test.
template <int M, bool kCut, class S, class L>
void BlendSse2(uint8_t* dst, ptrdiff_t dstStep, int width, int height, S src, L level) {
  if constexpr (!L::kConst) {
    if (level.scale == 255) return BlendSse2Rows<M, kCut, true>(dst, dstStep, width, height, src, level);
  }
  BlendSse2Rows<M, kCut, false>(dst, dstStep, width, height, src, level);
}

// Compose drivers: colour weight w(SW[Da][X]), alpha AU[Da][X].
inline uint32_t ComposePixel(uint32_t d, uint32_t s, uint32_t x, const BlendTables& t) {
  // Both tables are indexed by the destination's old alpha, so it is read before the pixel is
  // replaced.
  const uint32_t da = d >> 24;
  // The blend step's alpha byte is masked off, leaving those bits free for the union alpha.
  return (plain::BlendStep(d, s, LevelWeight(t.DibSourceWeightTable[da][x])) & 0x00FFFFFF) |
         uint32_t(t.DibAlphaUnionTable[da][x]) << 24;
}

template <class S, class L>
void ComposePlain(uint8_t* dst, ptrdiff_t dstStep, int width, int height, S src, L level) {
  const BlendTables& t = GetBlendTables();
  for (int y = 0; y < height; ++y, dst += dstStep, src.NextRow(), level.NextRow()) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    for (int x = 0; x < width; ++x) {
      const uint32_t s = src.At(x);
      // Every pixel is stored, with no skip for a zero weight as in BlendPlain.
      d[x] = ComposePixel(d[x], s, level.At(x, s, t), t);
    }
  }
}

template <class S, class L>
void ComposeSse2(uint8_t* dst, ptrdiff_t dstStep, int width, int height, S src, L level) {
  const BlendTables& t = GetBlendTables();
  for (int y = 0; y < height; ++y, dst += dstStep, src.NextRow(), level.NextRow()) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    for (int x = 0; x < width; x += 4) {
      const int n = width - x < 4 ? width - x : 4;
      const __m128i s = src.Load(x, n);
      const __m128i dv = LoadPixels(d + x, n);
      // The table lookups are done one by one through memory, and the aligned loads and stores
      // need these arrays on 16-byte boundaries.
      alignas(16) uint32_t levels[4], dests[4], weights[4], alphas[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(levels), Levels4(level, x, n, s));
      _mm_store_si128(reinterpret_cast<__m128i*>(dests), dv);
      // Runs over all four lanes even in a short step: unused ones have destination alpha 0 and a
      // level within 0..255, so the lookups stay in range and StorePixels discards the results.
      for (int i = 0; i < 4; ++i) {
        const uint32_t da = dests[i] >> 24;
        weights[i] = t.DibSourceWeightTable[da][levels[i]];
        alphas[i] = uint32_t(t.DibAlphaUnionTable[da][levels[i]]) << 24;
      }
      const sse2::Weights w = sse2::LevelWeights(_mm_load_si128(reinterpret_cast<const __m128i*>(weights)));
      // The alpha byte must be cleared before the or, or the old alpha's bits would mix with the
      // union alpha.
      const __m128i colour = _mm_and_si128(sse2::BlendPixels<kNormal>(dv, s, w), _mm_set1_epi32(0x00FFFFFF));
      StorePixels(d + x, _mm_or_si128(colour, _mm_load_si128(reinterpret_cast<const __m128i*>(alphas))), n);
    }
  }
}

inline SourcePixels Pixels(const PixelRows& r) { return {r.src, r.srcStep}; }

// The form, mode and cut are template arguments, so each loop is compiled for one combination and
// decides none of them per pixel.
template <bool kMmx, int M, bool kCut = false, class S, class L>
void Blend(const PixelRows& r, S src, L level) {
  if constexpr (kMmx) {
    BlendSse2<M, kCut>(r.dst, r.dstStep, r.width, r.height, src, level);
  } else {
    BlendPlain<M, kCut>(r.dst, r.dstStep, r.width, r.height, src, level);
  }
}

template <bool kMmx, class S, class L>
void Compose(const PixelRows& r, S src, L level) {
  if constexpr (kMmx) {
    ComposeSse2(r.dst, r.dstStep, r.width, r.height, src, level);
  } else {
    ComposePlain(r.dst, r.dstStep, r.width, r.height, src, level);
  }
}

// The loops by mode are structs with a static Run because ModeLoops takes a class template as its
// argument; a function template can't be passed that way.
template <int M, bool kMmx>
struct BlendOpacityLoop {
  static void Run(const PixelRows& r, uint32_t o) { Blend<kMmx, M>(r, Pixels(r), ConstLevel{o}); }
};
template <int M, bool kMmx>
struct BlendAlphaLoop {
  static void Run(const PixelRows& r, uint32_t o) { Blend<kMmx, M>(r, Pixels(r), SourceAlphaLevel{o}); }
};
template <int M, bool kMmx>
struct ColorFillLoop {
  // The top byte of c is the level, and the same c is the source colour.
  static void Run(const PixelRows& r, uint32_t c) { Blend<kMmx, M>(r, SourceColour{c}, ConstLevel{c >> 24}); }
};
template <int M, bool kMmx>
struct MaskFillLoop {
  static void Run(const PixelRows& r, uint32_t c) {
    // Here r.src points at the coverage bytes, not at pixels; the colour comes from c.
    Blend<kMmx, M>(r, SourceColour{c}, CoverageLevel{c >> 24, r.src, r.srcStep});
  }
};

// The caller must have set r.palette, since each source byte is looked up through it.
template <bool kMmx>
inline void BlendOpacity8Loop(const PixelRows& r, uint32_t o) {
  Blend<kMmx, kNormal>(r, SourcePalette{r.src, r.srcStep, r.palette}, ConstLevel{o});
}
template <bool kMmx>
inline void BlendAlphaCutLoop(const PixelRows& r, uint32_t o) {
  Blend<kMmx, kNormal, true>(r, Pixels(r), SourceAlphaLevel{o});
}
template <bool kMmx>
inline void ComposeOpacityLoop(const PixelRows& r, uint32_t o) {
  Compose<kMmx>(r, Pixels(r), ConstLevel{o});
}
template <bool kMmx>
inline void ComposeAlphaLoop(const PixelRows& r, uint32_t o) {
  Compose<kMmx>(r, Pixels(r), SourceAlphaLevel{o});
}
template <bool kMmx>
inline void ComposeColorFillLoop(const PixelRows& r, uint32_t c) {
  Compose<kMmx>(r, SourceColour{c}, ConstLevel{c >> 24});
}
template <bool kMmx>
inline void ComposeMaskFillLoop(const PixelRows& r, uint32_t c) {
  Compose<kMmx>(r, SourceColour{c}, CoverageLevel{c >> 24, r.src, r.srcStep});
}

// Expands to one entry per mode in index order, so position 2 holds the loop of mode 2. That is
// what lets the getters index by mode.
template <bool kMmx, template <int, bool> class Loop, size_t... I>
constexpr std::array<BlendRowLoop, kModeCount> ModeLoops(std::index_sequence<I...>) {
  return {&Loop<int(I), kMmx>::Run...};
}
// kModeCount must equal the array size in BlendLoops and FillLoops, or the initializers don't
// compile.
template <bool kMmx, template <int, bool> class Loop>
constexpr std::array<BlendRowLoop, kModeCount> kModeLoops = ModeLoops<kMmx, Loop>(std::make_index_sequence<kModeCount>());

// The loops of one form, instantiated by the form's own file.
template <bool kMmx>
constexpr BlendLoops MakeBlendLoops() {
  // The order must follow the fields of BlendLoops. Entries of the same type, such as the opacity
  // and alpha arrays or the four single loops, would compile just as well if swapped.
  return {kModeLoops<kMmx, BlendOpacityLoop>, kModeLoops<kMmx, BlendAlphaLoop>, &BlendOpacity8Loop<kMmx>,
          &BlendAlphaCutLoop<kMmx>, &ComposeOpacityLoop<kMmx>, &ComposeAlphaLoop<kMmx>};
}
template <bool kMmx>
constexpr FillLoops MakeFillLoops() {
  // Also matched to FillLoops by position alone: color, mask, composeColor, composeMask.
  return {kModeLoops<kMmx, ColorFillLoop>, kModeLoops<kMmx, MaskFillLoop>, &ComposeColorFillLoop<kMmx>,
          &ComposeMaskFillLoop<kMmx>};
}

}  // namespace blend
