// The copy of a block of client rows into a canvas's frame.
#include "platform/client_frame.h"

#include <cstring>

#include "platform/window_canvas.h"

namespace plat {

void CopyIntoFrame(uint8_t* frame, int x0, int y0, int x1, int y1, const uint8_t* first, ptrdiff_t stride) {
  constexpr ptrdiff_t kFrameStride = ptrdiff_t{kClientWidth} * 4;
  uint8_t* dst = frame + y0 * kFrameStride + ptrdiff_t{x0} * 4;
  if (dst == first && stride == kFrameStride) return;
  const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
  for (int row = y0; row < y1; ++row, dst += kFrameStride, first += stride)
    if (dst != first) std::memcpy(dst, first, bytes);
}

}  // namespace plat
