// Layers, items and sprites of the screen presenter.
#include "presenter/screen_items.h"

#include "presenter/dirty_rect_list.h"
#include "presenter/render_bitmap.h"
#include "widget/matrix4.h"

namespace scr {
namespace {

// Tracks where items were and are on the screen, so that a repaint covers only what changed.
// Setters leave dirty bits; kMsgCollectDirty then walks down the layers with their transforms
// composed, and each item works out its new rect and, if dirty, lists the old and the new one.
// Painting and hit tests use the new rect of the last collection, so collecting comes before
// painting. kMsgCommit comes last: it clears the bits and turns the new rect into the old one.
SpriteFrame WholeSource(const RenderBitmap& source) {
  const Rect& b = source.Bounds();
  return {int16_t(b.Width()), int16_t(b.Height()), 0, 0, b};
}

}  // namespace

// --- Layer -------------------------------------------------------------------

template <class F>
void Layer::WithTransform(F f) {
  FetchParentTransform();
  AccumulateParts(&parts_);
  // A refused push is not paired with a pop: the saved copy restores then.
  const Matrix4 saved = *current_;
  const bool pushed = PushMatrix(saved);
  ApplyTransform(current_);
  f();
  // Whichever branch runs, the matrix is back at its value from before ApplyTransform, so this
  // layer's transform does not leak into its siblings.
  if (!pushed || !PopMatrix(*current_)) *current_ = saved;
}

void Layer::ToChildren(int32_t message, intptr_t a, intptr_t b) {
  // The next sibling is read after the child has handled the message, so a handler must leave its
  // child alive and linked.
  for (Node* child = FirstChild(); child; child = child->NextSibling()) child->OnMessage(message, a, b);
}

void Layer::SetPos(float x, float y) {
  TransformNode::SetPos(x, y);
  // Moving a layer moves what is below it, so the bit goes down to the children.
  OnMessage(kMsgSetDirtyBits, kDirtyMoved, 0);
}

void Layer::SetFlags(uint16_t mask, int on) {
  Node::SetFlags(mask, on);
  if (mask == kNodeShown) OnMessage(kMsgSetDirtyBits, kDirtyShown, 0);
}

int32_t Layer::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  switch (message) {
    case kMsgCollectDirty:
      WithTransform([&] { ToChildren(message, a, b); });
      return 1;
    case kMsgCommit:
      ToChildren(message, a, b);
      return 1;
    case kMsgSetDirtyBits:
      ToChildren(message, a, 0);
      return 1;
    case kMsgInvalidate:
      // Invalidation travels up, unlike the other messages here, until an ancestor takes the rect;
      // without a parent it is dropped.
      if (Container* parent = Parent()) parent->OnMessage(message, a, b);
      return 1;
    default:
      return TransformContainer::OnMessage(message, a, b);
  }
}

// --- Item --------------------------------------------------------------------

void Item::SetPosInt(Point p) { SetPos(float(p.x), float(p.y)); }

void Item::SetPos(float x, float y) {
  TransformNode::SetPos(x, y);
  MarkDirty(kDirtyMoved);
}

void Item::SetFlags(uint16_t mask, int on) {
  Node::SetFlags(mask, on);
  if (mask == kNodeShown) MarkDirty(kDirtyShown);
}

void Item::GetRect(Rect& rect) {
  const int32_t x = int32_t(position_[0]), y = int32_t(position_[1]);
  rect = {x, y, x, y};
}

void Item::ComputeScreenRect(DrawContext* context, Rect& rect) {
  (void)context;
  int16_t x, y;
  current_->TransformPoint(position_, x, y);
  rect = {x, y, x, y};
}

void Item::AddChanged(DirtyRectList& list, const Rect& rect, const Rect* changed, const Rect& source_rect) const {
  if (RectIsEmpty(rect)) return;
  // No changed rect means that the whole item has to be repainted.
  if (!changed) return list.Add(rect);
  Rect part;
  if (!IntersectRect(part, *changed, source_rect)) return;
  // Moves the part from source to screen coordinates. With a source rect at (16, 0) drawn at (100,
  // 50), a change at (20, 4)-(24, 8) lands at (104, 54)-(108, 58).
  OffsetRect(part, rect.left - source_rect.left, rect.top - source_rect.top);
  list.Add(part);
}

void Item::Collect(DirtyRectList& list, const Rect* changed, const Rect& source_rect) {
  if (dirty_) AddChanged(list, old_rect_, changed, source_rect);
  FetchParentTransform();
  // Emptied first because a hidden sprite returns from ComputeScreenRect without writing. Hiding a
  // sprite thus lists only its old rect.
  new_rect_ = Rect{};
  // Computed for clean items too, since Paint may have to redraw them inside another item's dirty
  // rect.
  ComputeScreenRect(nullptr, new_rect_);
  if (dirty_) AddChanged(list, new_rect_, changed, source_rect);
}

int32_t Item::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  switch (message) {
    case kMsgAttached:
      MarkDirty(kDirtyShown);
      return 1;
    case kMsgClosing:
      // Asks for a repaint of the place the item last occupied, as it will not be there to report
      // it at the next collection.
      if (!RectIsEmpty(old_rect_) && Parent()) Parent()->OnMessage(kMsgInvalidate, reinterpret_cast<intptr_t>(&old_rect_), 0);
      return 1;
    case kMsgCollectDirty:
      Collect(*reinterpret_cast<DirtyRectList*>(b), nullptr, Rect{});
      return 1;
    case kMsgCommit:
      dirty_ = 0;
      old_rect_ = new_rect_;
      return 1;
    case kMsgSetDirtyBits:
      MarkDirty(uint32_t(a));
      return 1;
    default:
      return TransformNode::OnMessage(message, a, b);
  }
}

// --- Sprite ------------------------------------------------------------------

Sprite::Sprite(RenderBitmap* source, const SpriteFrame* frame, uint32_t flags) : source_(source) {
  if (frame) {
    frame_ = *frame;
  } else if (source) {
    frame_ = WholeSource(*source);
  }
  params_.flags = flags;
  params_.level = 32;
  SetPos(0.0f, 0.0f);
}

Sprite::~Sprite() {
  if (owns_source && source_) source_->Release();
}

void Sprite::SetSource(const SpriteFrame* frame) {
  if (frame) {
    frame_ = *frame;
  } else if (source_) {
    frame_ = WholeSource(*source_);
  } else {
    return;
  }
  // Marked as shown rather than as content, so the whole old and new rects are repainted; the new
  // frame may differ in size or hot spot.
  MarkDirty(kDirtyShown);
}

void Sprite::ComputeScreenRect(DrawContext* context, Rect& rect) {
  (void)context;
  if (!IsShown()) return;
  int16_t x, y;
  current_->TransformPoint(position_, x, y);
  // The hot spot lands on the position: at (100, 50) a 16 x 16 frame with hot spot (8, 8) covers
  // (92, 42)-(108, 58).
  const int32_t left = x - frame_.hot_x, top = y - frame_.hot_y;
  rect = {left, top, left + frame_.width, top + frame_.height};
}

int32_t Sprite::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  switch (message) {
    case kMsgCollectDirty: {
      if (source_ && !RectIsEmpty(source_->Dirty())) MarkDirty(kDirtyContent);
      // Only the source's pixels changed: just the part of them on screen.
      const bool content_only = dirty_ == kDirtyContent && source_;
      // With any other bit set, the whole rects are listed, as the sprite may have moved or
      // changed its frame.
      Collect(*reinterpret_cast<DirtyRectList*>(b), content_only ? &source_->Dirty() : nullptr, frame_.source);
      return 1;
    }
    case kMsgCommit:
      Item::OnMessage(message, a, b);
      // Cleared at commit and not while collecting, so that several sprites over one source can
      // all see its changes first.
      if (source_) source_->ResetDirty();
      return 1;
    case kMsgHitTest: {
      if (!IsShown() || !source_ || !a) return 0;
      const Point& p = *reinterpret_cast<const Point*>(a);
      // The test is against the rect alone; transparent pixels count as hits.
      const bool hit = p.x >= new_rect_.left && p.x < new_rect_.right && p.y >= new_rect_.top && p.y < new_rect_.bottom;
      if (hit && b) *reinterpret_cast<int32_t*>(b) = 1;
      return hit ? 1 : 0;
    }
    default:
      return Item::OnMessage(message, a, b);
  }
}

void Sprite::Paint(DrawContext* context) {
  if (!IsShown() || !source_ || !context || !context->canvas) return;
  Rect clip;
  if (!IntersectRect(clip, new_rect_, context->clip)) return;
  context->canvas->Blit(new_rect_.left, new_rect_.top, source_, &frame_.source, &clip, &params_);
}

}  // namespace scr
