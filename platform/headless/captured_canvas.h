// A window canvas that keeps the 800 x 600 client frame in memory (top-down
// B,G,R,A rows) and counts what was painted and presented, for tests.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/client_frame.h"
#include "platform/window_canvas.h"

namespace plat {

struct BlitRecord {
  int x, y, w, h;
};

class CapturedCanvas : public WindowCanvas {
 public:
  CapturedCanvas();
  bool BeginPaint() override;
  void Blit(int x, int y, int w, int h, const uint8_t* top_row, ptrdiff_t stride) override;
  uint8_t* DrawableFrame() override { return frame_.data(); }
  void EndPaint() override;

  // 0xAARRGGBB of a client pixel.
  uint32_t Pixel(int x, int y) const;
  const ClientFrame& Frame() const { return frame_; }
  const std::vector<BlitRecord>& Blits() const { return blits_; }
  void ClearBlits() { blits_.clear(); }
  // Makes the next BeginPaint calls fail (a window DC that cannot be had).
  void SetFailPaint(bool fail) { fail_paint_ = fail; }
  int PaintCount() const { return paints_; }

  // The end of a frame: presents when the client picture changed since the
  // last present (or MarkChanged was called), as the window does.
  void EndFrame();
  void MarkChanged() { changed_ = true; }
  int Presents() const { return presents_; }

 private:
  ClientFrame frame_;
  std::vector<BlitRecord> blits_;
  bool fail_paint_ = false;
  bool painting_ = false;
  int paints_ = 0;
  bool changed_ = false;
  int presents_ = 0;
};

}  // namespace plat
