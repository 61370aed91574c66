// The main window's 800 x 600 client picture, as the engine draws into it:
// painting begins, blocks of 32-bit B,G,R,A pixels are copied to client
// positions, painting ends. The SDL backend updates a streaming texture; the
// headless backend keeps the frame in memory for tests.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

class WindowCanvas {
 public:
  virtual ~WindowCanvas() = default;
  // False when nothing can be drawn now; the caller keeps its dirty marks.
  virtual bool BeginPaint() = 0;
  // Copies a w x h block to client (x, y), clipped to the client area.
  // top_row points at the block's top-left pixel; stride is the byte step from
  // one row to the next one down (negative for bottom-up images).
  virtual void Blit(int x, int y, int w, int h, const uint8_t* top_row, ptrdiff_t stride) = 0;
  virtual void EndPaint() = 0;
  // The client frame (top-down rows of kClientWidth pixels) where the caller
  // may draw into it directly and then Blit each block from its own place,
  // which copies nothing; null when the canvas keeps no such frame.
  virtual uint8_t* DrawableFrame() { return nullptr; }
};

// The canvas of the main window; null before the window exists.
WindowCanvas* MainCanvas();
void SetMainCanvas(WindowCanvas* canvas);

}  // namespace plat
