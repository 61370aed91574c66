// The client picture of the SDL window: the engine blits into an 800 x 600
// B,G,R,A frame, and the changed runs are uploaded to a streaming texture when
// the frame is presented.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/client_frame.h"
#include "platform/dirty_runs.h"
#include "platform/window_canvas.h"

namespace plat::sdl {

class SdlCanvas : public WindowCanvas {
 public:
  SdlCanvas();
  bool BeginPaint() override { return true; }
  void Blit(int x, int y, int w, int h, const uint8_t* top_row, ptrdiff_t stride) override;
  uint8_t* DrawableFrame() override { return frame_.data(); }
  void EndPaint() override {}

  // Uploads the runs changed since the last upload (everything after
  // MarkAllDirty), each on its own.
  void Upload(SDL_Texture* texture);
  void MarkAllDirty() { dirty_.MarkAll(); }
  bool Dirty() const { return !dirty_.Empty(); }

 private:
  ClientFrame frame_;
  DirtyRuns dirty_;
};

}  // namespace plat::sdl
