// The root of the screen presenter: it collects the changed rects of its tree,
// repaints them into its canvas render bitmap and copies them to a present
// target, on every (reload + 1)-th paint. Screen16 has a 16-bit canvas.
#pragma once
#include <cstdint>
#include <memory>

#include "presenter/dirty_rect_list.h"
#include "presenter/screen_items.h"

namespace plat {
class PresentTarget;
}

namespace scr {

constexpr int32_t kScreenDirtyCapacity = 500;

class Screen : public Layer {
 public:
  // With a cursor bitmap, a cursor sprite over it (source transparency). A
  // screen without one tells the main window to keep the system cursor.
  Screen(RenderBitmap* cursor, const SpriteFrame* cursor_frame);
  ~Screen() override;

  virtual void SetCanvasSize(int32_t width, int32_t height) = 0;
  // A new render bitmap holding a copy of the canvas; null without one.
  virtual RenderBitmap* Snapshot() = 0;

  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;
  // Repaints the collected rects (with full, the whole view) into the canvas
  // and copies each to the target (none: the canvas only).
  void PaintDirty(plat::PresentTarget* target, bool full, const DrawContext* context);

  void SetFrameSkip(int32_t countdown, int32_t reload) {
    countdown_ = countdown;
    reload_ = reload;
  }
  int32_t Countdown() const { return countdown_; }
  int32_t Reload() const { return reload_; }
  RenderBitmap* Canvas() const { return canvas_; }
  Sprite* CursorSprite() const { return cursor_sprite_.get(); }
  DirtyRectList& DirtyList() { return dirty_; }
  const Rect& ViewRect() const { return view_; }

 protected:
  RenderBitmap* cursor_;
  std::unique_ptr<Sprite> cursor_sprite_;
  DirtyRectList dirty_{kScreenDirtyCapacity};
  int32_t list_mode_ = 0;
  int32_t reload_ = 0;
  int32_t countdown_ = 0;
  RenderBitmap* canvas_ = nullptr;
  Rect view_;
};

class Screen16 : public Screen {
 public:
  using Screen::Screen;
  ~Screen16() override;

  // A 16-bit canvas of the size, locked for its lifetime; the old canvas is
  // released first.
  void CreateCanvas(int32_t width, int32_t height);
  void SetCanvasSize(int32_t width, int32_t height) override { CreateCanvas(width, height); }
  RenderBitmap* Snapshot() override;
  // Repaints and commits when the countdown is 0, else counts down.
  void Paint(DrawContext* context) override;

 private:
  void ReleaseCanvas();
};

// The cursor sprite takes row n (0-2) of the cursor frames: an arrow, a
// hand with its hot spot at (4, 0), a cross centred at (8, 8). Nothing
// without a cursor sprite or for another row.
void SelectScreenSpriteFrame(Screen& screen, int32_t n);

// True while the newest screen has no cursor sprite of its own.
bool ScreenKeepsSystemCursor();

}  // namespace scr
