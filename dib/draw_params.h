// The parameter block of every drawing operation on a DibImage: flags that
// select the pixel operation and its options, and the operation's arguments.
#pragma once
#include <cstdint>

class DibImage;

using DrawFlags = uint32_t;

// Bits 0-2 of the flags.
enum class BlendMode : uint32_t {
  Normal = 0,
  Add = 1,
  Subtract = 2,
  Multiply = 3,
  Screen = 4,
  Lighten = 5,  // per-channel maximum
  Darken = 6,   // per-channel minimum
};
constexpr uint32_t kBlendModeCount = 7;
constexpr DrawFlags DRAW_BLENDMODE = 0x7;

constexpr DrawFlags DRAW_OPACITY = 0x10;       // opacity in word 8
constexpr DrawFlags DRAW_DESTALPHA = 0x20;     // compose onto a destination with alpha
constexpr DrawFlags DRAW_TINT = 0x40;          // alone: tint (generated blitter only)
constexpr DrawFlags DRAW_COLOR = 0xC0;         // both bits: the source is the colour of word 2
constexpr DrawFlags DRAW_CHANNELMASK = 0x200;  // channel mask in word 1
constexpr DrawFlags DRAW_SRCALPHA = 0x800;     // source alpha, or an 8-bit source as coverage
constexpr DrawFlags DRAW_RULE = 0x1000;
constexpr DrawFlags DRAW_BILINEAR = 0x2000;
constexpr DrawFlags DRAW_MIRRORX = 0x4000;
constexpr DrawFlags DRAW_MIRRORY = 0x8000;
constexpr DrawFlags DRAW_FORCEBLEND = 0x10000;  // no copy shortcut for opaque Normal
constexpr DrawFlags DRAW_BLUR = 0x20000;
constexpr DrawFlags DRAW_ALPHACUT = 0x40000;    // bilinear BlendAlpha: alpha below 3 counts as 0
constexpr DrawFlags DRAW_GRAYSRC = 0x80000;     // generated blitter only
constexpr DrawFlags DRAW_GENERATED = 0x80000000u;

inline BlendMode GetBlendMode(DrawFlags flags) { return BlendMode(flags & DRAW_BLENDMODE); }

// Nine words; a slot reads only those its operation uses. The mask image
// pointer is pointer-sized: nothing stores this block in a file.
struct DrawParams {
  DrawFlags flags = 0;        // word 0
  uint32_t channel_mask = 0;  // word 1: channel mask; strength 0..255 of the colour filters
  uint32_t color = 0;         // word 2: 0xAARRGGBB colour; raw pixel of Fill; rule threshold
  uint32_t ramp = 0;          // word 3: rule ramp width; colour filter factor
  int32_t mask_x = 0;         // word 4: rule mask offset; colour filter factor
  int32_t mask_y = 0;         // word 5
  const DibImage* mask = nullptr;  // word 6: rule mask image
  int32_t radius = 0;         // word 7: blur radius (0: none)
  uint32_t opacity = 0;       // word 8: 0..255, read only with DRAW_OPACITY
};
