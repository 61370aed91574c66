// The SIMD 16-bit pixel routines: eight pixels per SSE2 register with integer
// arithmetic in place of the level tables, the last width mod 8 columns
// through the plain routine of the same cell, so both store the same pixels.
#include <emmintrin.h>

#include "presenter/blitter16.h"
#include "presenter/mmx_blitters.h"
#include "presenter/pixel_op_table_maker.h"

namespace scr {
namespace {

// Blits 16-bit pixels in blocks without branching per pixel: Block computes all eight results,
// DrawMask marks the ones to draw, and Select puts the old pixels back elsewhere. Routine clamps
// the level, spreads the operands over the lanes and runs Blocks on the whole blocks, then hands
// the leftover columns to Blitter16. A change to an op's arithmetic must therefore be made in both
// sets of routines, and the level tables must be filled here too.
constexpr int32_t kBlock = 8;

inline __m128i Splat(int32_t v) { return _mm_set1_epi16(int16_t(v)); }

struct Consts {
  __m128i channel = Splat(0x1F), colour = Splat(0x7FFF), flag = Splat(int16_t(0x8000)), k32 = Splat(32),
          zero = _mm_setzero_si128();
};

// level is kept as a plain number beside its splatted form because Brightness picks its kernel by
// it, once for the whole block.
struct Operands {
  int32_t level;
  __m128i level_v, key, dest_key, and_mask, invert;
};

// One colour channel of eight pixels, as values 0..31.
struct Channels {
  __m128i b, g, r;
};

inline Channels Split(__m128i v, const Consts& c) {
  return {_mm_and_si128(v, c.channel), _mm_and_si128(_mm_srli_epi16(v, 5), c.channel),
          _mm_and_si128(_mm_srli_epi16(v, 10), c.channel)};
}

// Channels must be 0..31, as a larger one would spill into its neighbour. Bit 15 comes out clear,
// which WithFlag relies on.
inline __m128i Join(const Channels& p) {
  return _mm_or_si128(p.b, _mm_or_si128(_mm_slli_epi16(p.g, 5), _mm_slli_epi16(p.r, 10)));
}

template <class F>
inline __m128i PerChannel(__m128i s, __m128i d, const Consts& c, F f) {
  const Channels a = Split(s, c), b = Split(d, c);
  return Join({f(a.b, b.b), f(a.g, b.g), f(a.r, b.r)});
}

// (s * k + d * (32 - k)) >> 5 for weights k of 0..32.
inline __m128i BlendKernel(__m128i s, __m128i d, __m128i k, const Consts& c) {
  // The sum is at most 31 * 32 = 992, so the 16-bit lanes cannot overflow, and the shift rounds
  // down like the table's division. Brightness above 32 passes white as d: level 48 gives k 16,
  // and s 10 becomes (160 + 496) >> 5 = 20.
  return PerChannel(s, d, c, [&](__m128i sc, __m128i dc) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(sc, k), _mm_mullo_epi16(dc, _mm_sub_epi16(c.k32, k))), 5);
  });
}

// floor(s * L / 32), with L up to 32.
inline __m128i Scale(__m128i s, __m128i level, const Consts& c) {
  return PerChannel(s, s, c, [&](__m128i sc, __m128i) { return _mm_srli_epi16(_mm_mullo_epi16(sc, level), 5); });
}

inline __m128i Add(__m128i s, __m128i d, __m128i level, const Consts& c) {
  const __m128i max = Splat(31);
  return PerChannel(s, d, c, [&](__m128i sc, __m128i dc) {
    // The destination is scaled by 32 first so that the rounding falls on the whole sum, as in
    // AddLevelTable16. 31 and 31 at level 32 give 1984, which shifts to 62 and is capped at 31.
    const __m128i sum = _mm_add_epi16(_mm_slli_epi16(dc, 5), _mm_mullo_epi16(sc, level));
    return _mm_min_epi16(_mm_srli_epi16(sum, 5), max);
  });
}

inline __m128i Subtract(__m128i s, __m128i d, __m128i level, const Consts& c) {
  return PerChannel(s, d, c, [&](__m128i sc, __m128i dc) {
    // The unsigned saturating subtract stops at 0, where the table takes a max. d 20, s 1 at level
    // 16 gives 640 - 16 = 624, which shifts to 19.
    return _mm_srli_epi16(_mm_subs_epu16(_mm_slli_epi16(dc, 5), _mm_mullo_epi16(sc, level)), 5);
  });
}

// All ones in the parts whose bit 15 is set.
inline __m128i FlagSet(__m128i v) { return _mm_srai_epi16(v, 15); }

// Works bit by bit, so each lane of mask must be all ones or all zeros.
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// The parts a skip test draws.
template <Skip16 skip>
inline __m128i DrawMask(__m128i s, const Operands& o, const Consts& c) {
  const __m128i key_hit = _mm_cmpeq_epi16(_mm_and_si128(s, c.colour), o.key);
  if constexpr (skip == Skip16::FlagOrKey) return _mm_andnot_si128(_mm_or_si128(FlagSet(s), key_hit), Splat(-1));
  if constexpr (skip == Skip16::Key) return _mm_andnot_si128(key_hit, Splat(-1));
  if constexpr (skip == Skip16::Flag) return _mm_andnot_si128(FlagSet(s), Splat(-1));
  return Splat(-1);
}

template <AlphaMode row>
inline __m128i WithFlag(__m128i colour, __m128i s, __m128i d, const Consts& c) {
  if constexpr (row == AlphaMode::Source) return _mm_or_si128(colour, _mm_and_si128(s, c.flag));
  if constexpr (row == AlphaMode::Union) return colour;
  if constexpr (row == AlphaMode::Erase) return _mm_or_si128(colour, c.flag);
  return _mm_or_si128(colour, _mm_andnot_si128(d, c.flag));  // Keep: the inverse of the old flag
}

// The stored pixels of one block; draw narrows to the parts the op writes.
template <PixelOp op, AlphaMode row>
inline __m128i Block(__m128i s, __m128i d, const uint8_t* mask, const Operands& o, const Consts& c, __m128i& draw) {
  const __m128i L = o.level_v;
  __m128i colour;
  if constexpr (op == PixelOp::Copy) {
    colour = _mm_and_si128(s, c.colour);
  } else if constexpr (op == PixelOp::Brightness) {
    // Above 32 the brighten kernel: blend toward white by (L - 32) / 32.
    colour = o.level > 32 ? BlendKernel(s, Splat(0x7FFF), Splat(64 - o.level), c) : Scale(s, L, c);
  } else if constexpr (op == PixelOp::Blend) {
    colour = BlendKernel(s, d, L, c);
  } else if constexpr (op == PixelOp::Add) {
    colour = Add(s, d, L, c);
  } else if constexpr (op == PixelOp::Subtract) {
    colour = Subtract(s, d, L, c);
  } else if constexpr (op == PixelOp::MaskFade || op == PixelOp::MaskCut) {
    const __m128i m = _mm_and_si128(
        _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask)), o.invert), c.channel);
    __m128i k;
    if constexpr (op == PixelOp::MaskFade) {
      // The inner mask is -1 in nonzero lanes, so subtracting it adds 1 there: m 15 becomes 16 and
      // 0 stays 0.
      const __m128i m1 = _mm_sub_epi16(m, _mm_andnot_si128(_mm_cmpeq_epi16(m, c.zero), Splat(-1)));
      // The sum runs from -32 to 64, so the clamp needs the signed min and max.
      k = _mm_min_epi16(_mm_max_epi16(_mm_sub_epi16(_mm_add_epi16(m1, L), c.k32), c.zero), c.k32);
    } else {
      // Weight 32 where m is below the level, else 0, with which BlendKernel returns exactly the
      // source or the destination colour.
      k = _mm_and_si128(_mm_cmpgt_epi16(L, m), c.k32);
    }
    colour = BlendKernel(s, d, k, c);
  } else if constexpr (op == PixelOp::EffectAdd) {
    colour = Add(s, _mm_and_si128(d, FlagSet(s)), L, c);
  } else if constexpr (op == PixelOp::EffectSubtract) {
    // Both results are computed for every lane and the flag picks one. Scale is enough because
    // this op's level stops at 32.
    colour = Select(FlagSet(s), Subtract(s, d, L, c), Scale(s, L, c));
  } else if constexpr (op == PixelOp::EffectBlend) {
    // Replaces the mask from DrawMask. The whole word is compared and the key has bit 15 clear, so
    // a flagged pixel of the key colour is still drawn.
    draw = _mm_andnot_si128(_mm_cmpeq_epi16(s, o.key), Splat(-1));
    colour = Select(FlagSet(s), BlendKernel(s, d, L, c), _mm_and_si128(s, c.colour));
  } else if constexpr (op == PixelOp::Xor) {
    colour = _mm_and_si128(_mm_xor_si128(s, d), c.colour);
  } else if constexpr (op == PixelOp::DestBlend) {
    // Weight 32 returns the source exactly, so one kernel serves the blended and the copied lanes.
    colour = BlendKernel(s, d, Select(FlagSet(d), c.k32, L), c);
  } else if constexpr (op == PixelOp::KeyBlend) {
    colour = BlendKernel(s, d, Select(_mm_cmpeq_epi16(_mm_and_si128(d, c.colour), o.dest_key), L, c.k32), c);
  } else {
    static_assert(op == PixelOp::AndMask);
    if constexpr (row == AlphaMode::Keep)
      return _mm_or_si128(_mm_and_si128(_mm_and_si128(s, o.and_mask), c.colour), _mm_andnot_si128(d, c.flag));
    return _mm_and_si128(WithFlag<row>(_mm_and_si128(s, c.colour), s, d, c), o.and_mask);
  }
  return WithFlag<row>(colour, s, d, c);
}

template <PixelOp op, AlphaMode row, Skip16 skip>
void Blocks(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t blocks, const Operands& o,
            ptrdiff_t dst_pitch, ptrdiff_t src_pitch, ptrdiff_t mask_pitch, int32_t height) {
  constexpr bool kMasked = op == PixelOp::MaskFade || op == PixelOp::MaskCut;
  const Consts c;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t i = 0; i < blocks; ++i) {
      auto* dp = reinterpret_cast<__m128i*>(dst + 16 * i);
      // Rows may start at any pixel, so loads and stores are the unaligned kind.
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * i));
      const __m128i d = _mm_loadu_si128(dp);
      __m128i draw = DrawMask<skip>(s, o, c);
      const __m128i out = Block<op, row>(s, d, kMasked ? mask + 16 * i : nullptr, o, c, draw);
      // All 16 bytes are stored, so skipped pixels are rewritten with the value just loaded.
      _mm_storeu_si128(dp, Select(draw, out, d));
    }
    dst += dst_pitch;
    src += src_pitch;
    if constexpr (kMasked) mask += mask_pitch;
  }
}

template <PixelOp op, AlphaMode row>
void Routine(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int32_t width, const BlitParams* params,
             ptrdiff_t dst_pitch, ptrdiff_t src_pitch, ptrdiff_t mask_pitch, int32_t height) {
  // Width 21 gives two blocks and leaves 5 columns from column 16; a width below 8 goes entirely
  // to the plain routine.
  const int32_t blocks = width / kBlock;
  if (blocks > 0) {
    const int32_t L = ClampLevel(BlitLevel(*params), MaxLevel(16, op));
    const Operands o{L, Splat(L), Splat(int32_t(params->key & 0x7FFF)), Splat(int32_t(params->dest_key & 0x7FFF)),
                     Splat(int32_t(params->mask_word & 0xFFFF)), Splat(int32_t(params->invert & 0xFFFF))};
    WithSkip16(SkipTest16(op, params->flags), [&]<Skip16 skip>() {
      Blocks<op, row, skip>(dst, src, mask, blocks, o, dst_pitch, src_pitch, mask_pitch, height);
    });
  }
  const int32_t done = blocks * kBlock;
  if (done == width) return;
  constexpr bool kMasked = op == PixelOp::MaskFade || op == PixelOp::MaskCut;
  // The leftover columns run over the full height in one call. They get the unchanged params, and
  // the plain routine clamps the level and chooses the skip test itself. Ops without a mask pass
  // the pointer on as it is, since an offset must not be added to null.
  Blitter16()[BlitIndex(op, row)](dst + 2 * done, src + 2 * done, kMasked ? mask + 2 * done : mask, width - done,
                                  params, dst_pitch, src_pitch, mask_pitch, height);
}

// The block part of a fill helper; returns the columns it covered.
template <class F>
int32_t EachBlock(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height, F f) {
  const int32_t blocks = width / kBlock;
  for (int32_t y = 0; y < height; ++y, dst += pitch)
    for (int32_t i = 0; i < blocks; ++i) {
      auto* p = reinterpret_cast<__m128i*>(dst + 16 * i);
      _mm_storeu_si128(p, f(_mm_loadu_si128(p)));
    }
  return blocks * kBlock;
}

}  // namespace

const PixelOpTable& MmxBlitter16() {
  // Built by the same maker as Blitter16, so a cell filled here has the plain counterpart that its
  // leftover columns call.
  static const PixelOpTable table =
      MakePixelOpTable16([]<PixelOp op, AlphaMode row>() { return &Routine<op, row>; });
  return table;
}

void Fill16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, uint32_t value, int32_t height) {
  const __m128i v = Splat(int32_t(value & 0xFFFF));
  const int32_t done = EachBlock(dst, width, pitch, height, [&](__m128i) { return v; });
  // The pitch stays that of the full row, because it is the distance between rows and not the
  // width of the leftover strip.
  if (done < width) Fill16(dst + 2 * done, width - done, pitch, value, height);
}

void SetFlag16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height) {
  // Splat's cast keeps the bit pattern of 0x8000, which as a signed lane is negative; the OR only
  // needs the bits.
  const int32_t done = EachBlock(dst, width, pitch, height, [](__m128i p) { return _mm_or_si128(p, Splat(0x8000)); });
  if (done < width) SetFlag16(dst + 2 * done, width - done, pitch, height);
}

void ClearFlag16Mmx(uint8_t* dst, int32_t width, ptrdiff_t pitch, int32_t height) {
  const int32_t done =
      EachBlock(dst, width, pitch, height, [](__m128i p) { return _mm_and_si128(p, Splat(0x7FFF)); });
  if (done < width) ClearFlag16(dst + 2 * done, width - done, pitch, height);
}

}  // namespace scr
