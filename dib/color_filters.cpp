// The 32-bit colour filters (Grayscale, ColorBalance, HlsShift, Negative):
// each moves the source toward its filtered colour by a strength.
#include <emmintrin.h>

#include <algorithm>

#include "dib/blend_rows.h"
#include "dib/convert_dib.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"
#include "dib/source_snapshot.h"

namespace {

using blend::LoadPixels;
using blend::StorePixels;

const DrawParams kNoParams{};

// What a filter draws: the destination rect (without the origin), read from
// the same size at the source rect's top-left, both cut to their images; an
// image filtered onto itself is read from a copy.
class FilterArea {
 public:
  FilterArea(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect)
      : image_(src ? *src : dst), source_(image_, dst) {
    valid_ = dst.HasPixels() && image_.HasPixels() && image_.BitCount() == 32;
    Rect d = dst_rect;
    if (!valid_ || RectIsEmpty(d)) return;
    const Rect& from = src_rect ? *src_rect : dst_rect;
    Rect s{from.left, from.top, from.left + d.Width(), from.top + d.Height()};
    const Rect dst_bounds = dst.Bounds(), src_bounds = image_.Bounds();
    if (!ClipRectPair(d, s, &dst_bounds, &src_bounds)) return;
    rows_ = PairRows(dst, d, image_, s);
    rows_.src = source_.Read(rows_.src);
  }
  // False when the request is invalid: no pixels, a source not of 32 bits.
  bool Valid() const { return valid_; }
  // Width 0 when nothing is left.
  const PixelRows& Rows() const { return rows_; }

 private:
  const DibImage& image_;
  const SourceSnapshot source_;
  bool valid_ = false;
  PixelRows rows_;
};

// w(g), g the strength: word 1 when DRAW_GENERATED is set, else 255.
uint32_t StrengthWeight(const DrawParams& p) {
  return blend::LevelWeight(p.flags & DRAW_GENERATED ? std::min<uint32_t>(p.channel_mask, 255) : 255);
}

// Every pixel becomes B(s, f(s), w) with the source's alpha.
template <class F>
void FilterPlain(const PixelRows& r, uint32_t w, F filter) {
  for (int y = 0; y < r.height; ++y) {
    const uint32_t* s = reinterpret_cast<const uint32_t*>(r.src + y * r.srcStep);
    uint32_t* d = reinterpret_cast<uint32_t*>(r.dst + y * r.dstStep);
    for (int x = 0; x < r.width; ++x) d[x] = blend::plain::BlendStep(s[x], filter(s[x]), w);
  }
}

// The filtered colours of four pixels in 16-bit lanes: pixels 0-1 in lo,
// 2-3 in hi (alpha lanes free).
struct TargetLanes {
  __m128i lo, hi;
};

inline TargetLanes UnpackTargets(__m128i colours) {
  const __m128i z = _mm_setzero_si128();
  return {_mm_unpacklo_epi8(colours, z), _mm_unpackhi_epi8(colours, z)};
}

// Four pixels per step; filter maps four source pixels to their targets.
template <class F>
void FilterSse2(const PixelRows& r, uint32_t w, F filter) {
  const blend::sse2::Weights weights = blend::sse2::ConstWeights(w);
  for (int y = 0; y < r.height; ++y) {
    const uint32_t* s = reinterpret_cast<const uint32_t*>(r.src + y * r.srcStep);
    uint32_t* d = reinterpret_cast<uint32_t*>(r.dst + y * r.dstStep);
    for (int x = 0; x < r.width; x += 4) {
      const int n = std::min(4, r.width - x);
      const __m128i p = LoadPixels(s + x, n);
      const TargetLanes t = filter(p);
      StorePixels(d + x, blend::sse2::BlendToward(p, t.lo, t.hi, weights), n);
    }
  }
}

template <class Plain, class Sse2>
int RunFilter(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
              const DrawParams& params, Plain plain, Sse2 sse2) {
  const FilterArea area(dst, dst_rect, src, src_rect);
  if (!area.Valid()) return 0;
  if (!area.Rows().width) return 1;
  const uint32_t w = StrengthWeight(params);
  if (GetGraphicsEnv()->mmx_in_use) {
    FilterSse2(area.Rows(), w, sse2);
  } else {
    FilterPlain(area.Rows(), w, plain);
  }
  return 1;
}

// (29 B + 150 G + 77 R) >> 8 in every colour lane.
TargetLanes GreySse2(__m128i p) {
  const __m128i bytes = _mm_set1_epi32(0x00FF00FF);
  const __m128i even = _mm_and_si128(p, bytes), odd = _mm_and_si128(_mm_srli_epi32(p, 8), bytes);
  const __m128i sum = _mm_add_epi32(_mm_madd_epi16(even, _mm_set1_epi32(77 << 16 | 29)),
                                    _mm_madd_epi16(odd, _mm_set1_epi32(150)));
  const __m128i y = _mm_packs_epi32(_mm_srli_epi32(sum, 8), sum);  // y0..y3 in the low four lanes
  const __m128i pairs = _mm_unpacklo_epi16(y, y);
  return {_mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)};
}

// Multipliers (units of 1/128) and offsets per channel, kept to the range
// in which both forms agree.
struct Balance {
  int32_t mul[3], add[3];  // B, G, R
  explicit Balance(const DrawParams& p) {
    const uint32_t muls[3] = {p.color & 0xFFFF, p.color >> 16, p.ramp & 0xFFFF};
    const int32_t adds[3] = {int16_t(uint32_t(p.mask_x) & 0xFFFF), int16_t(uint32_t(p.mask_x) >> 16),
                             int16_t(uint32_t(p.mask_y) & 0xFFFF)};
    for (int c = 0; c < 3; ++c) {
      mul[c] = int32_t(std::min<uint32_t>(muls[c], 256));
      add[c] = std::clamp(adds[c], -768, 512);
    }
  }
};

// The HLS shift's parameters, clamped to their ranges.
struct HlsParams {
  int32_t hue, saturation, lightness;
  bool set;
  explicit HlsParams(const DrawParams& p)
      : hue(std::clamp(int32_t(p.color), -360, 359)),
        saturation(std::clamp(int32_t(p.ramp), -768, 768)),
        lightness(std::clamp(p.mask_x, -768, 768)),
        set(p.mask_y != 0) {
    if (hue < 0) hue += 360;
  }
};

}  // namespace

int DibPixelOps32::Grayscale(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                             const DrawParams* params) {
  return RunFilter(
      dst, dst_rect, src, src_rect, params ? *params : kNoParams,
      [](uint32_t s) { return Luma(s & 255, (s >> 8) & 255, (s >> 16) & 255) * 0x010101u; }, GreySse2);
}

int DibPixelOps32::Negative(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                            const DrawParams* params) {
  return RunFilter(
      dst, dst_rect, src, src_rect, params ? *params : kNoParams, [](uint32_t s) { return ~s & 0x00FFFFFF; },
      [](__m128i p) { return UnpackTargets(_mm_xor_si128(p, _mm_set1_epi32(0x00FFFFFF))); });
}

int DibPixelOps32::ColorBalance(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                                const DrawParams* params) {
  const Balance b(params ? *params : kNoParams);
  const uint8_t* clamp = GetBlendTables().DibClampTable();
  auto plain = [&b, clamp](uint32_t s) {
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
      const int32_t v = int32_t(((s >> (8 * c)) & 255) * uint32_t(b.mul[c]) >> 7) + b.add[c];
      out |= uint32_t(clamp[v]) << (8 * c);
    }
    return out;
  };
  const __m128i mul = _mm_set_epi16(0, short(b.mul[2]), short(b.mul[1]), short(b.mul[0]), 0, short(b.mul[2]),
                                    short(b.mul[1]), short(b.mul[0]));
  const __m128i add = _mm_set_epi16(0, short(b.add[2]), short(b.add[1]), short(b.add[0]), 0, short(b.add[2]),
                                    short(b.add[1]), short(b.add[0]));
  auto sse2 = [mul, add](__m128i p) {
    const __m128i z = _mm_setzero_si128();
    auto lanes = [&](__m128i c16) { return _mm_adds_epi16(_mm_srli_epi16(_mm_mullo_epi16(c16, mul), 7), add); };
    return UnpackTargets(_mm_packus_epi16(lanes(_mm_unpacklo_epi8(p, z)), lanes(_mm_unpackhi_epi8(p, z))));
  };
  return RunFilter(dst, dst_rect, src, src_rect, params ? *params : kNoParams, plain, sse2);
}

int DibPixelOps32::HlsShift(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                            const DrawParams* params) {
  const DrawParams& p = params ? *params : kNoParams;
  const HlsParams h(p);
  const FilterArea area(dst, dst_rect, src, src_rect);
  if (!area.Valid()) return 0;
  if (!area.Rows().width) return 1;
  const BlendTables& t = GetBlendTables();
  FilterPlain(area.Rows(), StrengthWeight(p), [&h, &t](uint32_t s) {
    const uint32_t hls = RgbToHls(s);
    int32_t hue = h.hue;
    if (!h.set) {
      hue += int32_t(hls >> 16);
      if (hue >= 360) hue -= 360;
    }
    const uint32_t lightness = t.Clamp(int32_t((hls >> 8) & 255) + h.lightness);
    const uint32_t saturation = t.Clamp(int32_t(hls & 255) + h.saturation);
    return HlsToRgb(uint32_t(hue) << 16 | lightness << 8 | saturation);
  });
  return 1;
}
