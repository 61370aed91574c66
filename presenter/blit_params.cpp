// The level ranges of the pixel ops per depth.
#include "presenter/blit_params.h"

#include <algorithm>

namespace scr {

int32_t MaxLevel(int depth, PixelOp op) {
  if (depth == 16) return op == PixelOp::Brightness || op == PixelOp::MaskFade ? 64 : 32;
  const bool wide = op == PixelOp::Brightness || op == PixelOp::Blend || op == PixelOp::MaskFade;
  return wide ? 512 : 256;
}

int32_t ClampLevel(int32_t level, int32_t max_level) { return std::clamp(level, 0, max_level); }

}  // namespace scr
