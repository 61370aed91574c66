// The 32-bit rule transition: a source blended in through a ramp over the
// values of a rule (an 8-bit mask or the source's alpha), in both forms.
#include <emmintrin.h>

#include <algorithm>

#include "dib/blend_rows.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"
#include "dib/source_snapshot.h"

namespace {

// Where the rule values come from: a mask row per source row, or the
// source's own alpha bytes.
struct RuleRows {
  const uint8_t* row;
  ptrdiff_t step;
  ptrdiff_t stride;  // bytes per rule value: 1 for a mask, 4 for the alpha
};

// The level of every rule value: threshold T (not 0, 256 or 512), ramp
// width V and opacity o.
void BuildRamp(uint32_t threshold, uint32_t width, uint32_t opacity, uint8_t ramp[256]) {
  const bool falling = threshold < 256;
  const int32_t start = int32_t(falling ? threshold : threshold - 256) - 1;
  const uint8_t* scale = GetBlendTables().MulDiv255Table[opacity];
  for (int32_t m = 0; m < 256; ++m) {
    const int32_t k = m - start;
    uint32_t level;
    if (k < 0) {
      level = 0;
    } else if (k < int32_t(width)) {
      level = uint32_t(k) * 255 / width;
    } else {
      level = 255;
    }
    ramp[m] = scale[falling ? 255 - level : level];
  }
}

void RulePlain(const PixelRows& r, RuleRows rule, const uint8_t ramp[256], bool srcAlpha) {
  const BlendTables& t = GetBlendTables();
  for (int y = 0; y < r.height; ++y, rule.row += rule.step) {
    const uint32_t* s = reinterpret_cast<const uint32_t*>(r.src + y * r.srcStep);
    uint32_t* d = reinterpret_cast<uint32_t*>(r.dst + y * r.dstStep);
    for (int x = 0; x < r.width; ++x) {
      uint32_t level = ramp[rule.row[x * rule.stride]];
      if (srcAlpha) level = t.MulDiv255Table[level][s[x] >> 24];
      d[x] = blend::plain::BlendStep(d[x], s[x], blend::LevelWeight(level));
    }
  }
}

// (a × x + 127) / 255 per 16-bit lane, a and x in 0..255.
__m128i MulDiv255Lanes(__m128i a, __m128i x) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, x), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Eight pixels per step: their levels looked up, scaled and turned into
// weights together.
template <int kStride, bool kSrcAlpha>
void RuleSse2Rows(const PixelRows& r, RuleRows rule, const uint8_t ramp[256]) {
  using blend::LoadPixels;
  using blend::StorePixels;
  namespace sse2 = blend::sse2;
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  // lanes[i][m]: the level of rule value m in 16-bit lane i of a quadword.
  alignas(16) uint64_t lanes[4][256];
  for (int i = 0; i < 4; ++i) {
    for (int m = 0; m < 256; ++m) lanes[i][m] = uint64_t(ramp[m]) << (16 * i);
  }
  for (int y = 0; y < r.height; ++y, rule.row += rule.step) {
    const uint32_t* s = reinterpret_cast<const uint32_t*>(r.src + y * r.srcStep);
    uint32_t* d = reinterpret_cast<uint32_t*>(r.dst + y * r.dstStep);
    // Blends n (1..8) pixels at x; inlined with n = 8 for the body of the row.
    auto block = [&](int x, int n) __attribute__((always_inline)) {
      const int n0 = std::min(4, n), n1 = n - n0;
      const uint8_t* values = rule.row + x * kStride;
      __m128i levels = _mm_setzero_si128();
      if (n == 8) {
        // Built in general registers from the ramp's lanes: vector inserts
        // would queue on one port.
        auto four = [&](int i) {
          return lanes[0][values[i * kStride]] | lanes[1][values[(i + 1) * kStride]] |
                 lanes[2][values[(i + 2) * kStride]] | lanes[3][values[(i + 3) * kStride]];
        };
        levels = _mm_unpacklo_epi64(_mm_cvtsi64_si128(int64_t(four(0))), _mm_cvtsi64_si128(int64_t(four(4))));
      } else {
        alignas(16) uint16_t gathered[8] = {};
        for (int i = 0; i < n; ++i) gathered[i] = ramp[values[i * kStride]];
        levels = _mm_load_si128(reinterpret_cast<const __m128i*>(gathered));
      }
      const __m128i s0 = LoadPixels(s + x, n0), s1 = LoadPixels(s + x + 4, n1);
      if constexpr (kSrcAlpha) levels = MulDiv255Lanes(levels, _mm_packs_epi32(sse2::Alphas(s0), sse2::Alphas(s1)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(levels, _mm_setzero_si128())) == 0xFFFF) return;
      const __m128i d0 = LoadPixels(d + x, n0), d1 = LoadPixels(d + x + 4, n1);
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(levels, _mm_set1_epi16(255))) == 0xFFFF) {
        StorePixels(d + x, sse2::Select(d0, s0, colour), n0);
        if (n1) StorePixels(d + x + 4, sse2::Select(d1, s1, colour), n1);
        return;
      }
      sse2::Weights w0, w1;
      sse2::LevelWeights8(levels, w0, w1);
      StorePixels(d + x, sse2::BlendPixels<blend::kNormal>(d0, s0, w0), n0);
      if (n1) StorePixels(d + x + 4, sse2::BlendPixels<blend::kNormal>(d1, s1, w1), n1);
    };
    int x = 0;
    for (; x + 8 <= r.width; x += 8) block(x, 8);
    if (x < r.width) block(x, r.width - x);
  }
}

void RuleSse2(const PixelRows& r, RuleRows rule, const uint8_t ramp[256], bool srcAlpha) {
  if (rule.stride == 4) return RuleSse2Rows<4, false>(r, rule, ramp);
  if (srcAlpha) return RuleSse2Rows<1, true>(r, rule, ramp);
  RuleSse2Rows<1, false>(r, rule, ramp);
}

}  // namespace

int DibPixelOps32::RuleTransition(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                                  const DrawParams* params) {
  if (!params || !src || !src_rect) return 0;
  const uint32_t threshold = params->color, width = params->ramp;
  const bool srcAlpha = params->flags & DRAW_SRCALPHA;
  if (threshold == 256) {
    return srcAlpha ? BlendAlpha(dst, dst_rect, src, src_rect, params)
                    : BlendOpacity(dst, dst_rect, src, src_rect, params);
  }
  if (!dst.HasPixels() || !src->HasPixels()) return 0;
  if (IsStretch(dst_rect, *src_rect) || threshold > 512 || width > 511 || src->BitCount() != 32) return 0;
  if ((threshold & 0x1FF) == 0) return 1;
  uint32_t o;
  if (!GetOpacity(params, o)) return 0;
  if (!o) return 1;
  Rect d = dst_rect, s = *src_rect;
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  if (GetBlendMode(params->flags) != BlendMode::Normal) return 0;
  const DibImage* mask = params->mask;
  if (mask && (mask->BitCount() != 8 || !mask->HasPixels())) return 0;
  if (srcAlpha && !mask) return 0;
  const SourceSnapshot source(*src, dst);
  PixelRows rows = PairRows(dst, d, *src, s);
  rows.src = source.Read(rows.src);
  RuleRows rule{rows.src + 3, rows.srcStep, 4};
  if (mask) {
    const int64_t mx = params->mask_x, my = params->mask_y;
    if (mx + s.left < 0 || my + s.top < 0 || mx + s.right > mask->Width() || my + s.bottom > mask->Height()) {
      return 0;
    }
    rule = {mask->PixelAt(int32_t(mx + s.left), int32_t(my + s.top)), mask->row_step, 1};
  }
  uint8_t ramp[256];
  BuildRamp(threshold, width, o, ramp);
  if (GetGraphicsEnv()->mmx_in_use) {
    RuleSse2(rows, rule, ramp, srcAlpha);
  } else {
    RulePlain(rows, rule, ramp, srcAlpha);
  }
  return 1;
}
