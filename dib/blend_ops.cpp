// The 32-bit blend slots (BlendOpacity, BlendAlpha, ComposeOpacity,
// ComposeAlpha), the loop cache and the plain form's blend loops.
#include "dib/blend_rows.h"
#include "dib/copy_stretch.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"

// Turns the 32-bit blend requests into calls of row loops. Each slot checks its images, opacity
// and mode, clips the rectangles or sets up a stretch, then hands the resulting rows to a loop
// taken from BlendLoopCache, which picks the table by form and the entry by mode. A result of 0
// means the slot refuses the request; 1 means it is done, also when nothing was left to draw. Rows
// are built only after clipping, because they start from the clipped rectangles.
const BlendLoops kBlendLoopsPlain = blend::MakeBlendLoops<false>();

namespace {

bool Avx2InUse() { return GetGraphicsEnv()->avx2_in_use; }
// AVX2 counts only when mmx is set: with mmx false the plain table is used whatever avx2_in_use
// says.
const BlendLoops& Loops(bool mmx) { return !mmx ? kBlendLoopsPlain : Avx2InUse() ? kBlendLoopsAvx2 : kBlendLoopsMmx; }
const FillLoops& Fills(bool mmx) { return !mmx ? kFillLoopsPlain : Avx2InUse() ? kFillLoopsAvx2 : kFillLoopsMmx; }

struct BlendCall {
  DrawFlags flags;
  int mode;  // 7 is not a mode
  bool mmx;
};

// Null params read as no flags, hence mode 0. The mode bits are used unshifted as the table index.
BlendCall Describe(const DrawParams* params) {
  const DrawFlags f = params ? params->flags : 0;
  return {f, int(f & DRAW_BLENDMODE), GetGraphicsEnv()->mmx_in_use};
}

bool Drawable(const DibImage& dst, const DibImage* src, const Rect* src_rect) {
  return src && src_rect && dst.HasPixels() && src->HasPixels();
}

// The compose slots: same size, Normal, a 32-bit source.
int Compose(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect, const DrawParams* params,
            BlendRowLoop (*loop)(bool)) {
  if (!Drawable(dst, src, src_rect)) return 0;
  const BlendCall call = Describe(params);
  Rect d = dst_rect, s = *src_rect;
  // Tested before the opacity, so a bad mode gives 0 here even at opacity 0, where BlendOpacity
  // gives 1.
  if (src->BitCount() != 32 || call.mode != blend::kNormal || IsStretch(d, s)) return 0;
  uint32_t o;
  if (!GetOpacity(params, o)) return 0;
  if (!o) return 1;
  // A rectangle clipped away entirely is a success with nothing drawn.
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  loop(call.mmx)(PairRows(dst, d, *src, s), o);
  return 1;
}

}  // namespace

// The mode is not checked here or in the other getters by mode; callers must pass 0..6.
BlendRowLoop BlendLoopCache::BlendOpacity(int mode, bool mmx) { return Loops(mmx).opacity[size_t(mode)]; }
BlendRowLoop BlendLoopCache::BlendOpacity8(bool mmx) { return Loops(mmx).opacity8; }
BlendRowLoop BlendLoopCache::BlendAlpha(int mode, bool mmx) { return Loops(mmx).alpha[size_t(mode)]; }
BlendRowLoop BlendLoopCache::BlendAlphaCut(bool mmx) { return Loops(mmx).alphaCut; }
BlendRowLoop BlendLoopCache::ColorFill(int mode, bool mmx) { return Fills(mmx).color[size_t(mode)]; }
BlendRowLoop BlendLoopCache::MaskFill(int mode, bool mmx) { return Fills(mmx).mask[size_t(mode)]; }
BlendRowLoop BlendLoopCache::ComposeOpacity(bool mmx) { return Loops(mmx).composeOpacity; }
BlendRowLoop BlendLoopCache::ComposeAlpha(bool mmx) { return Loops(mmx).composeAlpha; }
BlendRowLoop BlendLoopCache::ComposeColorFill(bool mmx) { return Fills(mmx).composeColor; }
BlendRowLoop BlendLoopCache::ComposeMaskFill(bool mmx) { return Fills(mmx).composeMask; }

int DibPixelOps32::BlendOpacity(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                                const DrawParams* params) {
  if (!Drawable(dst, src, src_rect)) return 0;
  uint32_t o;
  if (!GetOpacity(params, o)) return 0;
  if (!o) return 1;
  const BlendCall call = Describe(params);
  if (call.mode >= int(kBlendModeCount)) return 0;
  // At opacity 255 the weight is 256 and Normal takes the source colour whole, so Copy does the
  // job, stretched and 8-bit sources included. DRAW_FORCEBLEND keeps such calls on the blend
  // loops, which leave the destination's alpha alone.
  if (!(call.flags & DRAW_FORCEBLEND) && o == 255 && call.mode == blend::kNormal) {
    return Copy(dst, dst_rect, src, src_rect, params);
  }
  const bool source32 = src->BitCount() == 32;
  // Rows hold just a pointer to these entries, so the palette must live until the loops below have
  // run.
  const Palette256 palette(*src);
  Rect d = dst_rect, s = *src_rect;
  if (IsStretch(d, s)) {
    if (call.mode != blend::kNormal) return 0;
    // Palette indices can't be averaged, so an 8-bit source is stretched with nearest taps even
    // under DRAW_BILINEAR.
    bool bilinear = source32 && (call.flags & DRAW_BILINEAR);
    StretchState state;
    if (!StretchSetup(dst, state, d, *src, s, bilinear)) return 1;
    StretchRows rows = StretchPairRows(dst, d, *src, s, state);
    if (!source32) rows.palette = palette.entries;
    // The forms differ on purpose of this choice: only the plain one fills transparent taps here,
    // so merging the cases would change pixels.
    const Taps taps = !bilinear ? Taps::kNearest : call.mmx ? Taps::kBilinear : Taps::kBilinearFillClear;
    // An 8-bit source also takes the 32-bit opacity loop here, with its palette passed in rows,
    // and not BlendOpacity8.
    StretchBlendRows(rows, taps, call.mmx, BlendLoopCache::BlendOpacity(blend::kNormal, call.mmx), o);
    return 1;
  }
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  PixelRows rows = PairRows(dst, d, *src, s);
  if (source32) {
    BlendLoopCache::BlendOpacity(call.mode, call.mmx)(rows, o);
    return 1;
  }
  // Comes after clipping, so an 8-bit source in another mode gives 1 if wholly clipped away and 0
  // otherwise.
  if (call.mode != blend::kNormal) return 0;
  rows.palette = palette.entries;
  BlendLoopCache::BlendOpacity8(call.mmx)(rows, o);
  return 1;
}

int DibPixelOps32::BlendAlpha(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                              const DrawParams* params) {
  if (!Drawable(dst, src, src_rect)) return 0;
  // Without a 32-bit source there is no alpha to weigh by, so the opacity alone decides.
  if (src->BitCount() != 32) return BlendOpacity(dst, dst_rect, src, src_rect, params);
  uint32_t o;
  if (!GetOpacity(params, o)) return 0;
  if (!o) return 1;
  const BlendCall call = Describe(params);
  if (call.mode >= int(kBlendModeCount)) return 0;
  Rect d = dst_rect, s = *src_rect;
  if (!IsStretch(d, s)) {
    if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
    BlendLoopCache::BlendAlpha(call.mode, call.mmx)(PairRows(dst, d, *src, s), o);
    return 1;
  }
  if (call.mode != blend::kNormal) return 0;
  bool bilinear = call.flags & DRAW_BILINEAR;
  StretchState state;
  if (!StretchSetup(dst, state, d, *src, s, bilinear)) return 1;
  const StretchRows rows = StretchPairRows(dst, d, *src, s, state);
  if (!bilinear) {
    // DRAW_ALPHACUT has no effect here or in the same-size path; only bilinear stretches look at
    // it.
    StretchBlendRows(rows, Taps::kNearest, call.mmx, BlendLoopCache::BlendAlpha(blend::kNormal, call.mmx), o);
  } else if (call.flags & DRAW_ALPHACUT) {
    // The cut drops the faintest interpolated pixels: at opacity 255 an alpha of 2 weighs 0, while
    // 3 weighs 4.
    StretchBlendRows(rows, Taps::kBilinear, call.mmx, BlendLoopCache::BlendAlphaCut(call.mmx), o);
  } else {
    // Both forms give transparent taps their neighbours' colour here.
    StretchBlendRows(rows, Taps::kBilinearFillClear, call.mmx,
                     BlendLoopCache::BlendAlpha(blend::kNormal, call.mmx), o);
  }
  return 1;
}

// The level is the opacity for each pixel; the source's alpha byte plays no part.
int DibPixelOps32::ComposeOpacity(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                                  const DrawParams* params) {
  return Compose(dst, dst_rect, src, src_rect, params, &BlendLoopCache::ComposeOpacity);
}

int DibPixelOps32::ComposeAlpha(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                                const DrawParams* params) {
  return Compose(dst, dst_rect, src, src_rect, params, &BlendLoopCache::ComposeAlpha);
}
