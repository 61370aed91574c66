// Client frame and the upload of its changed runs.
#include "platform/sdl/sdl_canvas.h"

#include <algorithm>

namespace plat::sdl {

SdlCanvas::SdlCanvas() : frame_(static_cast<size_t>(kClientWidth) * kClientHeight * 4, 0) {}

void SdlCanvas::Blit(int x, int y, int w, int h, const uint8_t* top_row, ptrdiff_t stride) {
  // Clips the block to the client area. A block at x = -10 with w = 50 gives x0 = 0 and x1 = 40,
  // so each row is read from its eleventh pixel, 40 bytes in.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, kClientWidth), y1 = std::min(y + h, kClientHeight);
  if (x0 >= x1 || y0 >= y1) return;
  CopyIntoFrame(frame_.data(), x0, y0, x1, y1, top_row + (y0 - y) * stride + (x0 - x) * 4, stride);
  dirty_.Add({x0, y0, x1 - x0, y1 - y0});
}

void SdlCanvas::Upload(SDL_Texture* texture) {
  // Returning before Clear keeps the runs dirty, so they go up once a texture exists.
  if (!texture) return;
  for (const ClientRect& run : dirty_.Runs()) {
    const SDL_Rect area{run.x, run.y, run.w, run.h};
    const uint8_t* first = frame_.data() + (static_cast<size_t>(run.y) * kClientWidth + run.x) * 4;
    // The pitch is that of a whole frame row, however narrow the run is.
    SDL_UpdateTexture(texture, &area, first, kClientWidth * 4);
  }
  dirty_.Clear();
}

}  // namespace plat::sdl
