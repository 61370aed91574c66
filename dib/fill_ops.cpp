// The 32-bit fill slots (MaskedFill, Fill, ColorFill, MaskFill and the two
// compose fills) and the plain form's fill kernels and loops.
#include "dib/fill_ops.h"

#include "dib/blend_rows.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"

// Paints solid colours and coverage masks onto 32-bit images. Each slot checks its arguments,
// handles the cases that need no blending, and clips through ClipFill or, with an 8-bit source,
// through CoverageFill. The rows that remain go to a raw kernel or to a loop from BlendLoopCache,
// in the plain or MMX form. A result of 0 means the slot cannot work with what it was given; 1
// also covers fills with nothing to draw.
const FillLoops kFillLoopsPlain = blend::MakeFillLoops<false>();

namespace {

// Read again for each fill, so a change of mmx_in_use takes effect with the next one.
bool MmxInUse() { return GetGraphicsEnv()->mmx_in_use; }

// Three bits give 0..7 but only 0..6 are modes, so callers must range-check the result before
// asking the cache for a loop.
int ModeOf(const DrawParams& params) { return int(params.flags & DRAW_BLENDMODE); }

// Clips the destination alone; false when nothing is left.
bool ClipFill(const DibImage& dst, const Rect& dst_rect, PixelRows& rows) {
  // ClipDest changes the rect it is given, so it works on a copy.
  Rect d = dst_rect;
  if (!dst.HasPixels() || !dst.ClipDest(d)) return false;
  rows = DestRows(dst, d);
  return true;
}

// The coverage fills: an 8-bit source of the destination's size.
int CoverageFill(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                 const DrawParams* params, BlendRowLoop loop) {
  Rect d = dst_rect, s = *src_rect;
  if (!dst.HasPixels() || !src->HasPixels()) return 0;
  // Zero alpha leaves the destination alone. The test follows the pixel check, so an image without
  // pixels still gives 0.
  if (params->color >> 24 == 0) return 1;
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  loop(PairRows(dst, d, *src, s), params->color);
  return 1;
}

}  // namespace

void FillRowsPlain(const PixelRows& r, uint32_t value) {
  uint8_t* dst = r.dst;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep) {
    // dstStep counts bytes, so the row pointer advances as bytes and is recast for each row.
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    for (int x = 0; x < r.width; ++x) d[x] = value;
  }
}

void MaskedFillRowsPlain(const PixelRows& r, uint32_t value, uint32_t mask) {
  uint8_t* dst = r.dst;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    // With mask 0x00FFFFFF, a pixel 0x80112233 and value 0xFF445566 give 0x80445566: the alpha
    // byte survives.
    for (int x = 0; x < r.width; ++x) d[x] = (d[x] & ~mask) | (value & mask);
  }
}

int DibPixelOps32::Fill(DibImage& dst, const Rect& dst_rect, const DibImage*, const Rect*, const DrawParams* params) {
  if (!params) return 0;
  PixelRows rows;
  if (!ClipFill(dst, dst_rect, rows)) return 1;
  if (MmxInUse()) {
    FillRowsMmx(rows, params->color);
  } else {
    FillRowsPlain(rows, params->color);
  }
  return 1;
}

int DibPixelOps32::MaskedFill(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                              const DrawParams* params) {
  if (!params) return 0;
  const uint32_t mask = params->channel_mask;
  // With every bit selected the old pixel does not matter, so Fill can store without reading it.
  if (mask == 0xFFFFFFFF) return Fill(dst, dst_rect, src, src_rect, params);
  PixelRows rows;
  if (!ClipFill(dst, dst_rect, rows)) return 1;
  if (MmxInUse()) {
    MaskedFillRowsMmx(rows, params->color, mask);
  } else {
    MaskedFillRowsPlain(rows, params->color, mask);
  }
  return 1;
}

int DibPixelOps32::ColorFill(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                             const DrawParams* params) {
  if (!params) return 0;
  const uint32_t alpha = params->color >> 24;
  const int mode = ModeOf(*params);
  // Tested before the mode, so a transparent colour succeeds even with mode 7.
  if (!alpha) return 1;
  if (mode >= int(kBlendModeCount)) return 0;
  // Opaque Normal replaces the pixel outright, so a raw store does the job; DRAW_FORCEBLEND sends
  // it through the blend loop all the same.
  if (!(params->flags & DRAW_FORCEBLEND) && alpha == 255 && mode == blend::kNormal) {
    return Fill(dst, dst_rect, src, src_rect, params);
  }
  PixelRows rows;
  if (!ClipFill(dst, dst_rect, rows)) return 1;
  BlendLoopCache::ColorFill(mode, MmxInUse())(rows, params->color);
  return 1;
}

int DibPixelOps32::MaskFill(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                            const DrawParams* params) {
  if (!params || !src || !src_rect) return 0;
  const int mode = ModeOf(*params);
  // Coverage is paired with pixels one to one, so stretching is refused. Unlike in ColorFill, mode
  // 7 fails here even when the colour is transparent.
  if (IsStretch(dst_rect, *src_rect) || src->BitCount() != 8 || mode >= int(kBlendModeCount)) return 0;
  return CoverageFill(dst, dst_rect, src, src_rect, params, BlendLoopCache::MaskFill(mode, MmxInUse()));
}

int DibPixelOps32::ComposeColorFill(DibImage& dst, const Rect& dst_rect, const DibImage*, const Rect*,
                                    const DrawParams* params) {
  // Composing exists for Normal only; the other modes are refused before alpha is looked at.
  if (!params || ModeOf(*params) != blend::kNormal) return 0;
  if (params->color >> 24 == 0) return 1;
  PixelRows rows;
  if (!ClipFill(dst, dst_rect, rows)) return 1;
  BlendLoopCache::ComposeColorFill(MmxInUse())(rows, params->color);
  return 1;
}

int DibPixelOps32::ComposeMaskFill(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                                   const DrawParams* params) {
  if (!params || !src || !src_rect) return 0;
  if (src->BitCount() != 8 || ModeOf(*params) != blend::kNormal || IsStretch(dst_rect, *src_rect)) return 0;
  return CoverageFill(dst, dst_rect, src, src_rect, params, BlendLoopCache::ComposeMaskFill(MmxInUse()));
}
