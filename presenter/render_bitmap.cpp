// RenderBitmap: reference counting, duplication, the dirty rect and the
// clipping every blit and fill shares.
#include "presenter/render_bitmap.h"

#include <algorithm>

namespace scr {

RenderBitmap* CreateRenderBitmap(int depth) {
  if (depth == 16) return new RenderBitmap16;
  if (depth == 32) return new RenderBitmap32;
  return nullptr;
}

int RenderBitmap::Create(int32_t width, int32_t height) {
  const int ok = Bitmap::Create(width, height);
  // The bounds follow the request even when it fails; nothing draws
  // without pixels.
  const int64_t rows = height < 0 ? -int64_t{height} : height;
  // Negating in 64 bits lets a height of INT32_MIN become 2147483648, which is then capped at
  // INT32_MAX instead of overflowing.
  bounds_ = Rect{0, 0, width, int32_t(std::min<int64_t>(rows, INT32_MAX))};
  dirty_ = {};
  return ok;
}

uint32_t RenderBitmap::AddRef() { return ++refs_; }

uint32_t RenderBitmap::Release() {
  if (refs_ == 0) return 0;
  // The count is copied out because the object, refs_ included, is gone after the delete.
  const uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

RenderBitmap* RenderBitmap::Duplicate(int mode, const Rect* rect) {
  if (mode == 0) {
    AddRef();
    return this;
  }
  if (mode != 1 && mode != 2) return nullptr;
  const Rect area = mode == 2 && rect ? *rect : bounds_;
  if (RectIsEmpty(area)) return nullptr;
  // The handle holds the single reference a new bitmap starts with, so a failed Create frees it.
  // On success release() hands that reference to the caller.
  RenderBitmapPtr copy(CreateRenderBitmap(Depth()));
  const int32_t height = mode == 1 ? Height() : area.Height();
  if (!copy || !copy->Create(area.Width(), height)) return nullptr;
  if (mode == 2) copy->Blit(0, 0, this, &area, nullptr, nullptr);
  return copy.release();
}

int RenderBitmap::BlitFrame(int32_t x, int32_t y, RenderBitmap* source, const SpriteFrame& frame, const Rect* clip,
                            const BlitParams* params) {
  return Blit(x - frame.hot_x, y - frame.hot_y, source, &frame.source, clip, params);
}

void RenderBitmap::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, uint8_t alpha) {
  const Rect rect{x, y, x + width, y + height};
  Fill(&rect, colour, alpha);
}

void RenderBitmap::AddDirty(const Rect* rect) {
  if (!rect) {
    dirty_ = bounds_;
    return;
  }
  Rect grown;
  UnionRect(grown, dirty_, *rect);
  // The cut comes after the union, so the dirty rect stays inside the bounds even when a caller's
  // rect reaches past them.
  IntersectRect(dirty_, grown, bounds_);
}

BlitParams RenderBitmap::PrepareWords(const BlitParams* params) const {
  BlitParams p = params ? *params : BlitParams{};
  if (Depth() == 16) {
    p.invert = p.invert2 = (p.flags & BLIT_INVERTMASK) ? 0xFFFFFFFFu : 0;
    p.mask_word |= 0x8000;
  } else {
    // The colour mask is ANDed with whole source pixels, so its T byte must be all ones or the
    // source's T would be lost before the row uses it.
    p.mask_word = (p.flags & BLIT_KEY) ? p.mask_word | 0xFF000000u : 0xFFFFFFFFu;
  }
  p.flags &= ~BLIT_INVERTMASK;
  return p;
}

bool RenderBitmap::UsesMask(const BlitParams& p) {
  const PixelOp op = PixelOp(p.flags & kOpMask);
  return op == PixelOp::MaskFade || op == PixelOp::MaskCut;
}

bool RenderBitmap::PrepareLevelAndMask(BlitParams& p) const {
  p.level = uint32_t(ClampLevel(BlitLevel(p), MaxLevel(Depth(), PixelOp(p.flags & kOpMask))));
  // A mask pointer is ignored unless the op reads one. The depths must match because the mask is
  // addressed at the same pixel coordinates as the source.
  return !UsesMask(p) || (p.mask && p.mask->Depth() == Depth());
}

bool RenderBitmap::FillArea(const Rect* rect, Rect& area) const {
  return IntersectRect(area, rect ? *rect : bounds_, PixelBounds());
}

bool RenderBitmap::ClipBlit(int32_t x, int32_t y, const RenderBitmap& source, const Rect* src_rect, const Rect* clip,
                            const RenderBitmap* mask, BlitArea& area) const {
  const Rect sr = src_rect ? *src_rect : source.Bounds();
  // 64 bits: the request's corners may lie anywhere in the 32-bit range.
  const int64_t dx = int64_t{x} + origin_x_, dy = int64_t{y} + origin_y_;
  int64_t left = dx, top = dy;
  int64_t right = dx + (int64_t{sr.right} - sr.left), bottom = dy + (int64_t{sr.bottom} - sr.top);
  // Narrows the destination area to r after shifting it by (ox, oy), which turns source
  // coordinates into destination ones.
  const auto cut = [&](const Rect& r, int64_t ox, int64_t oy) {
    left = std::max(left, ox + r.left);
    top = std::max(top, oy + r.top);
    right = std::min(right, ox + r.right);
    bottom = std::min(bottom, oy + r.bottom);
  };
  if (clip) cut(*clip, 0, 0);
  cut(PixelBounds(), 0, 0);
  // Destination pixel (u, v) reads source pixel (u - ox, v - oy).
  const int64_t ox = dx - sr.left, oy = dy - sr.top;
  cut(source.PixelBounds(), ox, oy);
  if (mask) cut(mask->PixelBounds(), ox, oy);
  if (left >= right || top >= bottom) return false;
  // The narrowing is lossless: the cuts above put these edges inside PixelBounds() and the source
  // start inside the source's pixels.
  area.dst = Rect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
  area.src_x = int32_t(left - ox);
  area.src_y = int32_t(top - oy);
  return true;
}

}  // namespace scr
