// The screen: dirty collection, repaint into the canvas and presentation.
#include "presenter/screen_presenter.h"

#include "platform/present_target.h"
#include "presenter/render_bitmap.h"

namespace scr {
namespace {
// Runs the paint rounds of a screen. When no paint is to be skipped, Screen16::Paint has
// PaintDirty collect the changed rects, redraw the tree into the canvas within each and copy them
// to the target, then commits the items and empties the list. Invalidations arriving between
// rounds go into the same list and wait for the next one.
bool g_keep_system_cursor = true;
}

bool ScreenKeepsSystemCursor() { return g_keep_system_cursor; }

void SelectScreenSpriteFrame(Screen& screen, int32_t n) {
  static constexpr SpriteFrame kCursorFrames[] = {{16, 16, 0, 0, {0, 0, 16, 16}},
                                                  {16, 16, 4, 0, {16, 0, 32, 16}},
                                                  {16, 16, 8, 8, {112, 0, 128, 16}}};
  if (Sprite* cursor = screen.CursorSprite(); cursor && n >= 0 && n < 3) cursor->SetSource(&kCursorFrames[n]);
}

Screen::Screen(RenderBitmap* cursor, const SpriteFrame* cursor_frame) : cursor_(cursor) {
  if (cursor) cursor_sprite_ = std::make_unique<Sprite>(cursor, cursor_frame, BLIT_SRCTRANSPARENT);
  g_keep_system_cursor = cursor == nullptr;
  dirty_.Reset(list_mode_);
  SetPos(0.0f, 0.0f);
}

Screen::~Screen() {
  // Screen16's destructor runs first and nulls the pointer, so its canvas is not released twice.
  if (canvas_) canvas_->Release();
}

int32_t Screen::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  switch (message) {
    case kMsgInvalidate:
      if (a) dirty_.Add(*reinterpret_cast<const Rect*>(a));
      return 1;
    case kMsgPaintToWindow:
      if (!canvas_) return Layer::OnMessage(message, a, b);
      if (a) dirty_.Add(*reinterpret_cast<const Rect*>(a));
      PaintDirty(reinterpret_cast<plat::PresentTarget*>(b), false, nullptr);
      return 1;
    default:
      return Layer::OnMessage(message, a, b);
  }
}

void Screen::PaintDirty(plat::PresentTarget* target, bool full, const DrawContext* context) {
  if (!canvas_) return;
  DrawContext local;
  if (context) local = *context;
  // The context is a copy, so setting its canvas and clip leaves the caller's unchanged.
  local.canvas = canvas_;
  if (full) {
    dirty_.Reset(list_mode_);
    dirty_.Add(view_);
  }
  OnMessage(kMsgCollectDirty, 0, reinterpret_cast<intptr_t>(&dirty_));
  // A target that refuses Begin is dropped, End included; the canvas is still repainted.
  if (target && !target->Begin()) target = nullptr;
  canvas_->GetDC();
  for (int32_t i = 0; i < dirty_.Count(); ++i) {
    Rect r;
    if (!IntersectRect(r, dirty_[i], view_)) continue;
    local.clip = r;
    // Cleared first because the tree may not cover the whole rect, and a moved item would
    // otherwise leave its old pixels behind.
    canvas_->Fill(&r, 0, 0);
    TransformContainer::Paint(&local);
    if (target)
      target->Copy(r.left, r.top, r.Width(), r.Height(), canvas_->PixelAddress(r.left, r.top), canvas_->Pitch(),
                   canvas_->Depth());
  }
  canvas_->ReleaseDC();
  if (target) target->End();
}

Screen16::~Screen16() { ReleaseCanvas(); }

void Screen16::ReleaseCanvas() {
  if (!canvas_) return;
  canvas_->ReleaseDC();
  canvas_->Release();
  canvas_ = nullptr;
  view_ = Rect{};
}

void Screen16::CreateCanvas(int32_t width, int32_t height) {
  ReleaseCanvas();
  RenderBitmap* canvas = CreateRenderBitmap(16);
  // The old canvas is already gone here, so a failure leaves the screen without one and PaintDirty
  // does nothing.
  if (!canvas->Create(width, height)) {
    canvas->Release();
    return;
  }
  canvas->GetDC();
  canvas_ = canvas;
  view_ = {0, 0, width, height};
}

RenderBitmap* Screen16::Snapshot() { return canvas_ ? canvas_->Duplicate(2, nullptr) : nullptr; }

void Screen16::Paint(DrawContext* context) {
  // A skipped paint neither collects nor commits, so changes pile up for the next round. A reload
  // of 2 paints once and then skips two.
  if (countdown_ != 0) {
    --countdown_;
    return;
  }
  PaintDirty(context ? context->target : nullptr, false, context);
  OnMessage(kMsgCommit, 0, 0);
  dirty_.Reset(list_mode_);
  countdown_ = reload_;
}

}  // namespace scr
