// The window root: background, fade overlay, the strip and presenting runs.
#include "paint/nodes/window_root.h"

#include "dib/dib_image.h"
#include "platform/window_canvas.h"

namespace {
// Draws the tree into one off-screen strip, run by run, and copies each run to a window canvas.
// Attach creates the strip and Detach drops it; without it BeginPaint refuses. BeginPaint must
// succeed before DrawRect, which uses the strip and the context's canvas unchecked.
constexpr int32_t kStripWidth = 640;
}

WindowRoot::WindowRoot() { SetTiling(true); }

WindowRoot::~WindowRoot() { Detach(); }

PaintNode* WindowRoot::SetParent(PaintNode*) { return nullptr; }

int WindowRoot::DrawSelf(DibImage& image, const Rect& clip) {
  if (!Visible())
    image.Fill(&clip, dark_);
  else if (background_ >> 24)
    image.Fill(&clip, background_);
  return 1;
}

// Level 255 leaves the picture as drawn. Below it the dark colour covers with alpha 255 - level,
// so 0 is fully dark; from 256 up the light colour covers with alpha level - 256, so 511 is fully
// light.
void WindowRoot::DrawAfterChildren(DibImage& image, const Rect& clip) {
  if (fade_level_ == 255) return;
  DrawParams params;
  params.flags = DRAW_COLOR;
  if (fade_level_ < 255)
    params.color = (dark_ & 0xFFFFFF) | static_cast<uint32_t>(255 - fade_level_) << 24;
  else
    params.color = (light_ & 0xFFFFFF) | static_cast<uint32_t>((fade_level_ - 256) & 0xFF) << 24;
  image.Blt(&clip, nullptr, nullptr, &params);
}

void WindowRoot::MakeStrip() {
  strip_ = std::make_unique<DibImage>(32);
  // Top-down, so each run's rows are presented in memory order.
  if (!strip_->Create(kStripWidth - kStripWidth % TileWidth(), -TileHeight())) strip_.reset();
}

void WindowRoot::SetTileSize(int32_t width, int32_t height) {
  // The base goes first because MakeStrip reads the new tile size.
  TiledRoot::SetTileSize(width, height);
  if (strip_) MakeStrip();
}

int WindowRoot::Attach(plat::WindowCanvas* window) {
  // A second window is refused until Detach.
  if (window_ || !window) return 0;
  MakeStrip();
  window_ = window;
  SetSize(plat::kClientWidth, plat::kClientHeight);
  return 1;
}

plat::WindowCanvas* WindowRoot::Detach() {
  plat::WindowCanvas* old = window_;
  strip_.reset();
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
  if (!strip_) return 0;
  // A canvas given to Paint wins over the attached window.
  if (!context.canvas) context.canvas = window_;
  return context.canvas && context.canvas->BeginPaint() ? 1 : 0;
}

void WindowRoot::EndPaint(PaintContext& context) { context.canvas->EndPaint(); }

void WindowRoot::DrawRect(const Rect& rect, PaintContext& context) {
  DrawInto(*strip_, 0, 0, &rect);
  context.canvas->Blit(rect.left, rect.top, rect.Width(), rect.Height(), strip_->top_row, strip_->row_step);
}

int WindowRoot::Paint(plat::WindowCanvas* canvas, bool full) {
  if (!canvas && !window_) return 0;
  PaintContext context{canvas};
  // Must round as MakeStrip does, or runs would not fit the strip: 48-pixel tiles give 624.
  int32_t strip_width = kStripWidth - kStripWidth % TileWidth();
  return PaintDirty(strip_width, TileHeight(), context, full);
}
