// The window root: background, fade overlay, the strip or the frame drawn into
// and presenting runs.
#include "paint/window_root.h"

#include "dib/dib_image.h"
#include "platform/window_canvas.h"

namespace {
// Draws the root's own fill and fade, and carries each dirty run to the canvas. Paint enters
// PaintDirty of the base, which calls back BeginPaint, DrawRect for the runs, and EndPaint.
// BeginPaint picks the frame or the strip, builds the draw plan and decides on batching; DrawRect
// relies on those choices and EndPaint ends them. Attach must come first, since it makes the strip
// that BeginPaint demands.
constexpr int32_t kStripWidth = 640;
}

int32_t WindowRoot::StripWidth() const { return kStripWidth - kStripWidth % TileWidth(); }

WindowRoot::WindowRoot() { SetTiling(true); }

WindowRoot::~WindowRoot() { Detach(); }

PaintNode* WindowRoot::SetParent(PaintNode*) { return nullptr; }

// A hidden root still covers the clip, with the dark colour. A visible one with zero alpha in its
// background fills nothing.
int WindowRoot::DrawSelf(DibImage& image, const Rect& clip) {
  if (!Visible())
    image.Fill(&clip, dark_);
  else if (background_ >> 24)
    image.Fill(&clip, background_);
  return 1;
}

PaintDrawing WindowRoot::Drawing() const { return Visible() ? PaintDrawing::kPixelsOnly : PaintDrawing::kUnknown; }

void WindowRoot::DrawAfterChildren(DibImage& image, const Rect& clip) {
  if (fade_level_ == 255) return;
  DrawParams params;
  params.flags = DRAW_COLOR;
  // Level 155 lays the dark colour at alpha 100, level 0 at 255 (opaque); level 356 lays the light
  // colour at alpha 100.
  if (fade_level_ < 255)
    params.color = (dark_ & 0xFFFFFF) | static_cast<uint32_t>(255 - fade_level_) << 24;
  else
    params.color = (light_ & 0xFFFFFF) | static_cast<uint32_t>((fade_level_ - 256) & 0xFF) << 24;
  image.Blt(&clip, nullptr, nullptr, &params);
}

void WindowRoot::MakeStrip() {
  // If Create fails the strip stays null, and BeginPaint then refuses to paint.
  strip_ = std::make_unique<DibImage>(32);
  // Top-down, so each run's rows are presented in memory order.
  if (!strip_->Create(StripWidth(), -TileHeight())) strip_.reset();
}

void WindowRoot::SetTileSize(int32_t width, int32_t height) {
  // The base goes first because MakeStrip reads the new tile size.
  TiledRoot::SetTileSize(width, height);
  if (strip_) MakeStrip();
}

int WindowRoot::Attach(plat::WindowCanvas* window) {
  if (window_ || !window) return 0;
  MakeStrip();
  window_ = window;
  SetSize(plat::kClientWidth, plat::kClientHeight);
  return 1;
}

// Hands the window back without destroying it. The frame view goes too, as it points into the
// canvas's memory.
plat::WindowCanvas* WindowRoot::Detach() {
  plat::WindowCanvas* old = window_;
  strip_.reset();
  frame_view_.reset();
  into_frame_ = false;
  window_ = nullptr;
  return old;
}

void WindowRoot::OnWindowResized(int32_t width, int32_t height) { SetSize(width, height); }

void WindowRoot::OnWindowDestroyed() { Detach(); }

uint32_t WindowRoot::SetBackgroundColor(uint32_t color) {
  uint32_t old = background_;
  background_ = color;
  Invalidate(nullptr);
  return old;
}

int WindowRoot::BeginPaint(PaintContext& context) {
  // The strip is needed even when the frame is the target: DrawRect falls back to it for runs
  // outside the frame.
  if (!strip_) return 0;
  if (!context.canvas) context.canvas = window_;
  if (!context.canvas || !context.canvas->BeginPaint()) return 0;
  ChooseTarget(context.canvas->DrawableFrame());
  plan_.Build(*this, context.area);
  // Needs both the target and the plan, so it comes after them.
  batching_ = into_frame_ && plan_.PixelsOnly();
  return 1;
}

void WindowRoot::ChooseTarget(uint8_t* frame) {
  // Without the fill a strip pixel keeps what an earlier run left there.
  into_frame_ = frame && (!Visible() || background_ >> 24);
  // The view is kept while the canvas offers the same memory; another address needs a new one.
  if (!into_frame_ || (frame_view_ && frame_view_->top_row == frame)) return;
  SetRgbDibHeader(frame_header_, plat::kClientWidth, -plat::kClientHeight, 32, 0);
  frame_view_ = std::make_unique<DibImage>(32);
  frame_view_->Attach(&frame_header_, sizeof frame_header_, frame, size_t{plat::kClientWidth} * plat::kClientHeight * 4);
  frame_view_->SetClip(nullptr);
}

auto WindowRoot::Presenter(PaintContext& context) {
  return [this, &context](const Rect& area, const Rect* runs, size_t count) {
    PresentBatch(area, runs, count, context);
  };
}

void WindowRoot::EndPaint(PaintContext& context) {
  // The last batch still draws through the plan and blits to the canvas, so it must finish before
  // the plan is cleared and the canvas closed.
  if (batching_) batch_.Finish(Presenter(context));
  batching_ = false;
  plan_.Clear();
  context.canvas->EndPaint();
}

void WindowRoot::DrawRect(const Rect& rect, PaintContext& context) {
  // The root can be resized beyond the fixed frame; a run that crosses the frame's edge is drawn
  // at the strip's origin instead.
  const bool direct = into_frame_ && rect.left >= 0 && rect.top >= 0 && rect.right <= plat::kClientWidth &&
                      rect.bottom <= plat::kClientHeight;
  if (batching_) {
    if (direct) return batch_.Add(rect, Presenter(context));
    batch_.Finish(Presenter(context));  // the runs before it are presented first
  }
  DibImage& target = direct ? *frame_view_ : *strip_;
  const int32_t x = direct ? rect.left : 0, y = direct ? rect.top : 0;
  // When the plan does not draw the rect, the tree is drawn through DrawInto.
  if (!plan_.Draw(target, x, y, rect)) DrawInto(target, x, y, &rect);
  context.canvas->Blit(rect.left, rect.top, rect.Width(), rect.Height(), target.PixelAt(x, y), target.row_step);
}

void WindowRoot::PresentBatch(const Rect& area, const Rect* runs, size_t count, PaintContext& context) {
  // The area is drawn once as a whole, then only its runs are blitted.
  if (!plan_.Draw(*frame_view_, area.left, area.top, area)) DrawInto(*frame_view_, area.left, area.top, &area);
  for (size_t i = 0; i < count; ++i) {
    const Rect& r = runs[i];
    context.canvas->Blit(r.left, r.top, r.Width(), r.Height(), frame_view_->PixelAt(r.left, r.top),
                         frame_view_->row_step);
  }
}

int WindowRoot::Paint(plat::WindowCanvas* canvas, bool full) {
  if (!canvas && !window_) return 0;
  PaintContext context{canvas};
  return PaintDirty(StripWidth(), TileHeight(), context, full);
}
