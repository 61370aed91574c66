// The row loops of the 32-bit blend and fill slots: one per blend mode and
// form (plain, MMX and its AVX2 width), looked up once per call.
#pragma once
#include <array>
#include <cstdint>

#include "dib/pixel_rows.h"

// Blends the whole rectangle; arg is an opacity or a colour, by loop.
using BlendRowLoop = void (*)(const PixelRows& rect, uint32_t arg);

// Loops of the blend modes take the mode 0..6. Every loop keeps the
// destination's alpha except the compose loops, which write the union alpha.
struct BlendLoopCache {
  // Source pixels blended with w = opacity + 1 (opacity 1..255).
  static BlendRowLoop BlendOpacity(int mode, bool mmx);
  // Normal only: 8-bit source through its palette, w = opacity + 1.
  static BlendRowLoop BlendOpacity8(bool mmx);
  // Source pixels weighted by w((opacity × alpha + 127) / 255).
  static BlendRowLoop BlendAlpha(int mode, bool mmx);
  // Normal only: as BlendAlpha, with levels below 3 weighing 0.
  static BlendRowLoop BlendAlphaCut(bool mmx);
  // arg is the colour 0xAARRGGBB, blended with w(its alpha).
  static BlendRowLoop ColorFill(int mode, bool mmx);
  // arg is the colour; src is coverage k, weighted by w((alpha × k + 127) / 255).
  static BlendRowLoop MaskFill(int mode, bool mmx);
  // Straight-alpha over onto a destination with alpha, Normal only; the
  // source level X is the opacity, the scaled source alpha, the colour's
  // alpha or its coverage-scaled alpha.
  static BlendRowLoop ComposeOpacity(bool mmx);
  static BlendRowLoop ComposeAlpha(bool mmx);
  static BlendRowLoop ComposeColorFill(bool mmx);
  static BlendRowLoop ComposeMaskFill(bool mmx);
};

// The loops of one form, by mode where the slot has modes. The plain ones
// live in blend_ops.cpp and fill_ops.cpp, the MMX (SSE2) ones in
// blend_ops_mmx.cpp and fill_ops_mmx.cpp, the AVX2 ones (taken for the MMX form
// while GraphicsEnv::avx2_in_use) in blend_ops_avx2.cpp.
struct BlendLoops {
  std::array<BlendRowLoop, 7> opacity, alpha;
  BlendRowLoop opacity8, alphaCut, composeOpacity, composeAlpha;
};
struct FillLoops {
  std::array<BlendRowLoop, 7> color, mask;
  BlendRowLoop composeColor, composeMask;
};
extern const BlendLoops kBlendLoopsPlain, kBlendLoopsMmx, kBlendLoopsAvx2;
extern const FillLoops kFillLoopsPlain, kFillLoopsMmx, kFillLoopsAvx2;
