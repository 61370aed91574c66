// The 32-bit horizontal box blurs: a 32-bit source drawn copied or blended
// (Blur), and a colour through blurred 8-bit coverage (BlurMaskFill).
#include <algorithm>
#include <cstring>
#include <vector>

#include "dib/blend_loop_cache.h"
#include "dib/blend_arith.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"
#include "dib/ops_8bit.h"
#include "dib/source_snapshot.h"

namespace {

// From this radius on the weight 0x10000 / (2r + 1) is 0: larger radii draw
// the same and only cost time.
constexpr uint32_t kMaxBlurRadius = 0x8000;

bool Drawable(const DibImage& dst, const DibImage* src, const Rect* src_rect) {
  return src && src_rect && dst.HasPixels() && src->HasPixels();
}

// One source row blurred: out[x] for the columns sourceX.. of line, each
// channel from the sum S over the 2r + 1 columns around it, the edge columns
// repeated beyond the row. The sums are 32 bits per channel. The plain form
// rounds S / (2r + 1) as (S × k + 0x8000) >> 16 with k = 0x10000 / (2r + 1);
// the 3DNow! form truncates the quotient, as its product with the estimated
// reciprocal does.
void BlurPixelRow(const uint32_t* line, int lineWidth, int sourceX, int width, int radius, bool truncate,
                  uint32_t* out) {
  const uint32_t n = uint32_t(2 * radius + 1), k = 0x10000u / n;
  auto at = [&](int col) { return line[std::clamp(col, 0, lineWidth - 1)]; };
  uint32_t sum[4] = {};
  auto add = [&sum](uint32_t p, int sign) {
    for (int c = 0; c < 4; ++c) sum[c] += uint32_t(sign) * ((p >> (8 * c)) & 255);
  };
  for (int i = -radius; i <= radius; ++i) add(at(sourceX + i), 1);
  for (int x = 0; x < width; ++x) {
    uint32_t p = 0;
    for (int c = 0; c < 4; ++c) p |= (truncate ? sum[c] / n : (sum[c] * k + 0x8000) >> 16) << (8 * c);
    out[x] = p;
    add(at(sourceX + x + radius + 1), 1);
    add(at(sourceX + x - radius), -1);
  }
}

}  // namespace

int DibPixelOps32::Blur(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                        const DrawParams* params) {
  if (!params) return 0;
  const DrawFlags f = params->flags;
  if (params->radius == 0) {
    return f & DRAW_SRCALPHA ? BlendAlpha(dst, dst_rect, src, src_rect, params)
                             : BlendOpacity(dst, dst_rect, src, src_rect, params);
  }
  uint32_t o;
  if (!GetOpacity(params, o)) return 0;
  if (!o) return 1;
  if (!Drawable(dst, src, src_rect)) return 0;
  if (IsStretch(dst_rect, *src_rect) || src->BitCount() != 32 || GetBlendMode(f) != BlendMode::Normal) return 0;
  Rect d = dst_rect, s = *src_rect;
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  const int radius = int(std::min(uint32_t(params->radius), kMaxBlurRadius));
  const bool mmx = GetGraphicsEnv()->mmx_in_use;
  const bool copy = !(f & DRAW_SRCALPHA) && o == 255 && !(f & DRAW_FORCEBLEND);
  const BlendRowLoop loop = f & DRAW_SRCALPHA ? BlendLoopCache::BlendAlpha(blend::kNormal, mmx)
                                              : BlendLoopCache::BlendOpacity(blend::kNormal, mmx);
  const bool truncate = GetGraphicsEnv()->three_dnow_in_use;
  const PixelRows rows = PairRows(dst, d, *src, s);
  const SourceSnapshot source(*src, dst);
  std::vector<uint32_t> blurred(static_cast<size_t>(rows.width));
  for (int y = 0; y < rows.height; ++y) {
    uint8_t* dstRow = rows.dst + y * rows.dstStep;
    const auto* line = reinterpret_cast<const uint32_t*>(source.Read(src->Row(s.top + y)));
    BlurPixelRow(line, src->Width(), s.left, rows.width, radius, truncate, blurred.data());
    if (copy) {
      std::memcpy(dstRow, blurred.data(), blurred.size() * 4);
      continue;
    }
    PixelRows row;
    row.dst = dstRow;
    row.src = reinterpret_cast<const uint8_t*>(blurred.data());
    row.width = rows.width;
    row.height = 1;
    loop(row, o);
  }
  return 1;
}

int DibPixelOps32::BlurMaskFill(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                                const DrawParams* params) {
  if (!params) return 0;
  const DrawFlags f = params->flags;
  if (params->radius == 0) {
    return f & DRAW_SRCALPHA ? MaskFill(dst, dst_rect, src, src_rect, params)
                             : ColorFill(dst, dst_rect, src, src_rect, params);
  }
  if (!Drawable(dst, src, src_rect)) return 0;
  if (src->BitCount() != 8 || IsStretch(dst_rect, *src_rect) || !(f & DRAW_SRCALPHA) ||
      GetBlendMode(f) != BlendMode::Normal) {
    return 0;
  }
  uint32_t o;
  if (!GetOpacity(params, o)) return 0;
  if (!o) return 1;
  Rect d = dst_rect, s = *src_rect;
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  PixelRows rows = PairRows(dst, d, *src, s);
  // The blurred coverage of the whole rect, then the colour through it with
  // the opacity as the colour's level.
  std::vector<uint8_t> coverage(size_t(rows.width) * size_t(rows.height));
  PixelRows blur;
  blur.dst = coverage.data();
  blur.dstStep = rows.width;
  blur.src = src->Row(s.top);
  blur.srcStep = src->row_step;
  blur.width = rows.width;
  blur.height = rows.height;
  BlurByteRows(blur, s.left, src->Width(), uint32_t(params->radius));
  rows.src = coverage.data();
  rows.srcStep = rows.width;
  const uint32_t colour = (params->color & 0x00FFFFFF) | o << 24;
  BlendLoopCache::MaskFill(blend::kNormal, GetGraphicsEnv()->mmx_in_use)(rows, colour);
  return 1;
}
