// The root of the paint tree and the only path to the window: it repaints the
// dirty tiles run by run, into the window's own frame where the canvas offers
// it and into a 640 x 8 strip otherwise, and presents each run on the canvas.
// In the frame, runs that make up a rectangle are drawn as one where every
// draw is known to give the same pixels either way.
#pragma once
#include <cstdint>
#include <memory>

#include "dib/dib_header.h"
#include "paint/paint_plan.h"
#include "paint/run_batch.h"
#include "paint/tiled_root.h"

class DibImage;

class WindowRoot final : public TiledRoot {
 public:
  WindowRoot();
  ~WindowRoot() override;

  // A root has no parent: refused, NULL.
  PaintNode* SetParent(PaintNode* parent) override;
  int DrawSelf(DibImage& image, const Rect& clip) override;
  void DrawAfterChildren(DibImage& image, const Rect& clip) override;
  // Visible, it only fills and fades.
  PaintDrawing Drawing() const override;
  void SetTileSize(int32_t width, int32_t height) override;
  void DrawRect(const Rect& rect, PaintContext& context) override;
  int BeginPaint(PaintContext& context) override;
  void EndPaint(PaintContext& context) override;

  // Makes the strip and takes the client size; 0 when already attached or
  // without a window.
  int Attach(plat::WindowCanvas* window);
  plat::WindowCanvas* Detach();
  plat::WindowCanvas* Window() const { return window_; }
  // The window's client area took a new size.
  void OnWindowResized(int32_t width, int32_t height);
  // The window is going away.
  void OnWindowDestroyed();

  // Repaints the dirty tiles (full: every tile, without the update hooks) on
  // the given canvas, or on the attached window with NULL. 0 when there is
  // neither or painting could not begin.
  int Paint(plat::WindowCanvas* canvas, bool full);

  uint32_t SetBackgroundColor(uint32_t color);
  uint32_t BackgroundColor() const { return background_; }
  // 255: no overlay; below, the dark colour at 255 - level; from 256 the light
  // colour at (level - 256) mod 256.
  void SetFadeLevel(int32_t level) { fade_level_ = level; }
  const DibImage* Strip() const { return strip_.get(); }

 private:
  // The strip's width: whole tiles, at most 640 pixels.
  int32_t StripWidth() const;
  void MakeStrip();
  // Draws into the canvas's frame while it offers one and every drawn pixel
  // starts from the root's own fill; else into the strip.
  void ChooseTarget(uint8_t* frame);
  // Draws a rectangle of runs into the frame and presents each run.
  void PresentBatch(const Rect& area, const Rect* runs, size_t count, PaintContext& context);
  auto Presenter(PaintContext& context);

  uint32_t background_ = 0xFFFFFFFF;  // the system window colour, opaque
  uint32_t light_ = 0xFFFFFFFF;
  uint32_t dark_ = 0xFF000000;
  int32_t fade_level_ = 255;
  std::unique_ptr<DibImage> strip_;
  // The draw pass of the repaint under way.
  PaintPlan plan_;
  bool batching_ = false;
  // Up to 64 rows: 200 KB of the frame, which stays in a core's cache while
  // every node draws over it.
  RunBatch batch_{64};
  // The canvas's frame as an image, while it is drawn into.
  DibInfoHeader frame_header_{};
  std::unique_ptr<DibImage> frame_view_;
  bool into_frame_ = false;
  plat::WindowCanvas* window_ = nullptr;
};
