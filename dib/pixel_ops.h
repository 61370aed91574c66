// The pixel-operation tables of the two image depths: 19 slots of one
// signature, the slot selection of DibImage::Blt and the slots' shared helpers.
#pragma once
#include <cstdint>

#include "base/rect.h"
#include "dib/draw_params.h"

class DibImage;
struct StretchState;

enum PixelOpSlot : uint32_t {
  kSlotBlur = 0,
  kSlotMaskedCopy = 1,
  kSlotCopy = 2,
  kSlotRuleTransition = 3,
  kSlotBlendOpacity = 4,
  kSlotBlendAlpha = 5,
  kSlotComposeOpacity = 6,
  kSlotComposeAlpha = 7,
  kSlotBlurMaskFill = 8,
  kSlotMaskedFill = 9,
  kSlotFill = 10,
  kSlotColorFill = 11,
  kSlotMaskFill = 12,
  kSlotComposeColorFill = 13,
  kSlotComposeMaskFill = 14,
  kSlotGrayscale = 15,
  kSlotColorBalance = 16,
  kSlotHlsShift = 17,
  kSlotNegative = 18,
  kPixelOpSlotCount = 19,
};

// Every slot: (destination, destination rect, source or null, source rect or
// null, parameters or null) -> 1 when done (also when clipping left nothing),
// 0 when unsupported or invalid. The rects are the caller's: not yet moved by
// the destination's origin nor clipped; a source rect may have reversed
// edges (mirroring). The source may be the destination itself. The fill
// slots (9, 10, 11, 13) get a null source and source rect from Fill, the
// destination image itself from Blt, and ignore both.
using PixelOp = int (*)(DibImage& dst, const Rect& dst_rect, const DibImage* src,
                        const Rect* src_rect, const DrawParams* params);

struct DibPixelOps {
  PixelOp slots[kPixelOpSlotCount];

  static int Unsupported(DibImage& dst, const Rect& dst_rect, const DibImage* src,
                         const Rect* src_rect, const DrawParams* params);
};

#define DIB_PIXEL_OP(name)                                                          \
  static int name(DibImage& dst, const Rect& dst_rect, const DibImage* src, \
                  const Rect* src_rect, const DrawParams* params)

// The slot functions, each choosing its plain or MMX (SSE2) form per call by
// GetGraphicsEnv()->mmx_in_use (the blur by three_dnow_in_use). The row
// loops of both forms are the implementing file's own, declared in its
// header for the tests (suffixes Plain and Mmx).
//
// Implemented in dib/ops_8bit.cpp:
struct DibPixelOps8 {
  DIB_PIXEL_OP(Blur);        // slot 0, from a copy of each row
  DIB_PIXEL_OP(MaskedCopy);  // slot 1
  DIB_PIXEL_OP(Copy);        // slot 2, same size (mirrored) and stretched
  DIB_PIXEL_OP(BlendOpacity);  // slot 4, opaque Normal copy only
  DIB_PIXEL_OP(Fill);        // slot 10
  DIB_PIXEL_OP(ColorFill);   // slot 11, opaque Normal only
  static const DibPixelOps kTable;
};

struct DibPixelOps32 {
  // dib/copy_stretch.cpp + copy_stretch_mmx.cpp:
  DIB_PIXEL_OP(Copy);        // slot 2
  DIB_PIXEL_OP(MaskedCopy);  // slot 1
  // dib/blend_ops.cpp + blend_ops_mmx.cpp (with BlendLoopCache):
  DIB_PIXEL_OP(BlendOpacity);    // slot 4
  DIB_PIXEL_OP(BlendAlpha);      // slot 5
  DIB_PIXEL_OP(ComposeOpacity);  // slot 6
  DIB_PIXEL_OP(ComposeAlpha);    // slot 7
  // dib/fill_ops.cpp + fill_ops_mmx.cpp:
  DIB_PIXEL_OP(MaskedFill);        // slot 9
  DIB_PIXEL_OP(Fill);              // slot 10
  DIB_PIXEL_OP(ColorFill);         // slot 11
  DIB_PIXEL_OP(MaskFill);          // slot 12
  DIB_PIXEL_OP(ComposeColorFill);  // slot 13
  DIB_PIXEL_OP(ComposeMaskFill);   // slot 14
  // dib/blur_ops.cpp (plain form only) and dib/rule_transition.cpp:
  DIB_PIXEL_OP(Blur);            // slot 0
  DIB_PIXEL_OP(RuleTransition);  // slot 3
  DIB_PIXEL_OP(BlurMaskFill);    // slot 8
  // dib/color_filters.cpp, never selected by Blt; they cut the rects to
  // both images and clamp their parameters:
  DIB_PIXEL_OP(Grayscale);     // slot 15
  DIB_PIXEL_OP(ColorBalance);  // slot 16
  DIB_PIXEL_OP(HlsShift);      // slot 17, plain form only
  DIB_PIXEL_OP(Negative);      // slot 18
  static const DibPixelOps kTable;
};

#undef DIB_PIXEL_OP

// The slot DibImage::Blt calls for the flags (0 or no block: Copy); not
// meaningful with DRAW_GENERATED, which goes to the generated blitter.
PixelOpSlot SelectPixelOpSlot(const DrawParams* params);

// Opacity of the block: 255 without DRAW_OPACITY, else word 8. 0 when the
// value is above 255.
int GetOpacity(const DrawParams* params, uint32_t& opacity);

// Nonzero when the destination size differs from the source's absolute size.
int IsStretch(const Rect& dst_rect, const Rect& src_rect);

// Keeps a bilinear request only when the scale allows it (and then shrinks
// the source rect's right and bottom and the source bounds by 1 so the
// second tap stays inside), then clips the pair with DibImage::ClipStretch.
// The rects are clipped in place; returns ClipStretch's result.
int StretchSetup(const DibImage& dst, StretchState& state, Rect& dst_rect, const DibImage& src,
                 Rect& src_rect, bool& bilinear);
