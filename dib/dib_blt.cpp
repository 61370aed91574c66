// DibImage::Blt, the slot selection by draw flags, and the helpers the slot
// routines share (opacity, stretch detection and set-up).
#include <cstdlib>

#include "dib/blit_compiler.h"
#include "dib/dib_image.h"

// The first match wins, so combined flags must be tested before the single flags they contain.
PixelOpSlot SelectPixelOpSlot(const DrawParams* params) {
  if (!params || !params->flags) return kSlotCopy;
  const DrawFlags f = params->flags;
  const DrawFlags kComposeAlpha = DRAW_SRCALPHA | DRAW_DESTALPHA;
  // Compared with the whole constant, so every bit of DRAW_COLOR has to be set.
  if ((f & DRAW_COLOR) == DRAW_COLOR) {
    if ((f & kComposeAlpha) == kComposeAlpha) return kSlotComposeMaskFill;
    if (f & DRAW_BLUR) return kSlotBlurMaskFill;
    if (f & DRAW_SRCALPHA) return kSlotMaskFill;
    if (f & DRAW_DESTALPHA) return kSlotComposeColorFill;
    if (f & DRAW_CHANNELMASK) return kSlotMaskedFill;
    return kSlotColorFill;
  }
  if (f & DRAW_RULE) return kSlotRuleTransition;
  if (f & DRAW_BLUR) return kSlotBlur;
  if ((f & kComposeAlpha) == kComposeAlpha) return kSlotComposeAlpha;
  if (f & DRAW_SRCALPHA) return kSlotBlendAlpha;
  if (f & DRAW_DESTALPHA) return kSlotComposeOpacity;
  if (f & DRAW_CHANNELMASK) return kSlotMaskedCopy;
  // Flags that choose no operation, such as DRAW_BILINEAR alone, also end here rather than in
  // kSlotCopy.
  return kSlotBlendOpacity;
}

// Without a source the image is its own source over the destination rectangle, and src_rect is
// ignored.
int DibImage::Blt(const Rect* dst_rect, const DibImage* src, const Rect* src_rect,
                  const DrawParams* params) {
  Rect d, s;
  RectOrWhole(this, dst_rect, d);
  if (!src) {
    src = this;
    s = d;
  } else {
    RectOrWhole(src, src_rect, s);
  }
  if (params && params->flags) {
    // Mirroring travels as reversed source edges; the destination is left as it is.
    if (params->flags & DRAW_MIRRORX) std::swap(s.left, s.right);
    if (params->flags & DRAW_MIRRORY) std::swap(s.top, s.bottom);
    if (params->flags & DRAW_GENERATED) return blitter_->Blit(*this, d, src, s, params);
  }
  return ops_->slots[SelectPixelOpSlot(params)](*this, d, src, &s, params);
}

// The destination takes the source rectangle's size, so nothing is stretched. With src null,
// src_rect supplies only that size, because Blt then reads from the destination rectangle.
int DibImage::BltAt(int32_t x, int32_t y, const DibImage* src, const Rect* src_rect,
                    const DrawParams* params) {
  if (!src && !src_rect) return 0;
  Rect s;
  RectOrWhole(src ? src : this, src_rect, s);
  const Rect d{x, y, x + std::abs(s.Width()), y + std::abs(s.Height())};
  return Blt(&d, src, &s, params);
}

// opacity is 255 unless DRAW_OPACITY is set, and it is still 255 when a value above 255 makes this
// return 0.
int GetOpacity(const DrawParams* params, uint32_t& opacity) {
  opacity = 255;
  if (!params || !(params->flags & DRAW_OPACITY)) return 1;
  if (params->opacity > 255) return 0;
  opacity = params->opacity;
  return 1;
}

// Only the source sizes are made absolute: edges 10 to 0 match a destination 10 wide, while a
// reversed destination counts as a stretch.
int IsStretch(const Rect& dst_rect, const Rect& src_rect) {
  return dst_rect.Height() != std::abs(src_rect.Height()) ||
         dst_rect.Width() != std::abs(src_rect.Width());
}

int StretchSetup(const DibImage& dst, StretchState& state, Rect& dst_rect, const DibImage& src,
                 Rect& src_rect, bool& bilinear) {
  Rect bounds = src.Bounds();
  const uint32_t sw = uint32_t(std::abs(src_rect.Width()));
  const uint32_t sh = uint32_t(std::abs(src_rect.Height()));
  // Bilinear needs two source pixels each way and a destination above half the source size: from
  // 100 pixels, 51 qualify and 50 fall back to nearest.
  if (bilinear && sw >= 2 && sh >= 2 && uint32_t(dst_rect.Width()) > sw >> 1 &&
      uint32_t(dst_rect.Height()) > sh >> 1) {
    // Rectangle and bounds both lose one row and column, so the tap after the last position is
    // still inside. A source 2 wide becomes 1, and its positions from 0 up to below 1 use columns
    // 0 and 1.
    --src_rect.right;
    --src_rect.bottom;
    --bounds.right;
    --bounds.bottom;
  } else {
    bilinear = false;
  }
  return dst.ClipStretch(dst_rect, src_rect, bounds, state);
}
