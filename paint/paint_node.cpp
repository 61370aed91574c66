// Paint node setters, the dirty pass and the draw pass.
#include "paint/paint_node.h"

#include <algorithm>
#include <typeinfo>

#include "base/utilities.h"
#include "dib/dib_image.h"

// Setters store a value and raise change flags, and the passes do the rest. In the dirty pass,
// CollectRemoved turns flags into the screen area last drawn (dirty_) and makes the whole rect
// pending. CollectDirtySubtree then hands both to the sink and keeps the part now shown in drawn_.
// DrawInto places nodes by the same rules but does not sort, so a change of z or of children needs
// a dirty pass before the order on screen is right.
PaintNode::PaintNode(PaintNode* parent) {
  if (parent) parent->AddChild(this);
}

PaintNode::~PaintNode() {
  // From the back, as each removal shifts the later children.
  while (!children_.empty()) {
    PaintNode* child = children_.back();
    if (child->owned_by_parent_)
      delete child;  // leaves this node through RemoveChild
    else
      RemoveChild(child);
  }
  if (parent_) parent_->RemoveChild(this);
}

bool PaintNode::IsAncestorOrSelf(const PaintNode* node) const {
  for (const PaintNode* p = node; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void PaintNode::AddChild(PaintNode* child) {
  // A node may not hang below itself: the passes would never end.
  if (!child || child->parent_ == this || child->IsAncestorOrSelf(this)) return;
  if (child->parent_) child->parent_->RemoveChild(child);
  children_.push_back(child);
  child->parent_ = this;
  // Numbers come from the new parent's counter, so a child that leaves and returns goes behind its
  // siblings of equal z.
  child->sequence_ = next_sequence_++;
  change_flags_ |= kPaintChanged;
  unsorted_ = true;
}

// Detaches without deleting: the caller decides what becomes of the child.
int PaintNode::RemoveChild(PaintNode* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return 0;
  // Both forces are set so that a hidden or clipping child still gives up what its subtree last
  // drew. Its area is in screen coordinates and can pass to this node unchanged.
  child->CollectRemoved(true, true);
  UnionRect(dirty_, dirty_, child->dirty_);
  child->dirty_ = Rect{};
  children_.erase(it);
  child->parent_ = nullptr;
  return 1;
}

// NULL comes back for a refused move and also for a node that had no parent.
PaintNode* PaintNode::SetParent(PaintNode* parent) {
  if (parent == parent_) return parent_;
  if (parent && IsAncestorOrSelf(parent)) return nullptr;
  PaintNode* old = parent_;
  if (old) old->RemoveChild(this);
  if (parent) parent->AddChild(this);
  return old;
}

int PaintNode::SetVisible(int visible) {
  bool v = visible != 0;
  int old = visible_ ? 1 : 0;
  if (v != visible_) {
    // The visibility flag lets CollectRemoved past its hidden test once, so a node just hidden
    // still reports its old area.
    change_flags_ |= kPaintChanged | kPaintVisibility;
    visible_ = v;
  }
  return old;
}

int PaintNode::SetPos(int32_t x, int32_t y) {
  if (x != pos_.x || y != pos_.y) {
    pos_ = {x, y};
    change_flags_ |= kPaintChanged | kPaintMoved;
  }
  return 1;
}

int PaintNode::SetOrigin(int32_t x, int32_t y) {
  if (x != origin_.x || y != origin_.y) {
    origin_ = {x, y};
    change_flags_ |= kPaintChanged;
  }
  return 1;
}

// A root ignores the call, as z orders siblings. The sort itself waits for the next dirty pass.
int32_t PaintNode::SetZ(int32_t z) {
  int32_t old = z_;
  if (!parent_ || z == z_) return old;
  z_ = z;
  parent_->unsorted_ = true;
  change_flags_ |= kPaintChanged;
  return old;
}

int PaintNode::SetClipChildren(int clip) {
  int old = clip_children_ ? 1 : 0;
  clip_children_ = clip != 0;
  change_flags_ |= kPaintChanged;
  return old;
}

void PaintNode::SetRect(const Rect* rect) {
  if (!rect || rect->Width() < 0 || rect->Height() < 0)
    rect_ = Rect{};
  else
    rect_ = *rect;
  change_flags_ |= kPaintChanged;
  // A new rect on a root restarts the bookkeeping: old areas are forgotten and each node below is
  // pending whole.
  if (!parent_) ResetDirty();
}

void PaintNode::SetSize(int32_t width, int32_t height) {
  Rect r{rect_.left, rect_.top, rect_.left + width, rect_.top + height};
  SetRect(&r);
}

// The rect is in the coordinates of rect_, not of the screen. One bounding rect is kept: with
// rect_ {0,0,100,50}, pending {0,0,10,10} and a new {90,40,120,60} grow to {0,0,120,60} and are
// cut to the whole rect_.
void PaintNode::Invalidate(const Rect* rect) {
  if (!rect) {
    pending_ = rect_;
  } else {
    Rect grown;
    UnionRect(grown, pending_, *rect);
    IntersectRect(pending_, grown, rect_);
  }
  // Set apart from the change flags so that a mere move does not call OnInvalidated. It stays set
  // until part of the node is shown.
  content_changed_ = true;
}

void PaintNode::ResetDirty() {
  change_flags_ = 0;
  pending_ = rect_;
  dirty_ = drawn_ = Rect{};
  for (PaintNode* child : children_) child->ResetDirty();
}

int PaintNode::DrawSelf(DibImage& image, const Rect& clip) {
  (void)image;
  (void)clip;
  return 1;
}

void PaintNode::DrawAfterChildren(DibImage& image, const Rect& clip) {
  (void)image;
  (void)clip;
}

PaintDrawing PaintNode::Drawing() const {
  // The exact type is compared, so a derived class that does not override this answers kUnknown
  // and keeps its draws.
  return typeid(*this) == typeid(PaintNode) ? PaintDrawing::kPixelsOnly : PaintDrawing::kUnknown;
}

int PaintNode::CollectRemoved(bool force, bool force_moved) {
  uint32_t flags = change_flags_;
  change_flags_ = 0;
  if (!visible_ && !force && !(flags & kPaintVisibility)) return 0;
  // Children of a clipping node drew inside its drawn_, so they need no visit unless the node
  // moved; then their own places are stale too.
  if (!clip_children_ || force_moved || (flags & kPaintMoved)) {
    bool child_force = force || (flags & kPaintVisibility);
    bool child_moved = force_moved || (flags & kPaintMoved);
    for (PaintNode* child : children_) {
      if (child->CollectRemoved(child_force, child_moved)) {
        UnionRect(dirty_, dirty_, child->dirty_);
        child->dirty_ = Rect{};
      }
    }
  }
  pending_ = rect_;
  // drawn_ is still the old place here. A 10 by 10 node moved from x 0 to x 50 puts {0,0,10,10} in
  // dirty_, and its pending rect later reports {50,0,60,10}.
  UnionRect(dirty_, dirty_, drawn_);
  return 1;
}

Point PaintNode::ChildBase(Point screen_pos) const {
  // A root sits at the screen origin; its own origin and position move only its children.
  if (parent_) return screen_pos;
  return {screen_pos.x + origin_.x + pos_.x, screen_pos.y + origin_.y + pos_.y};
}

int PaintNode::CollectDirty(DirtySink& sink, bool call_update) {
  return CollectDirtySubtree(sink, 0, 0, rect_, call_update);
}

int PaintNode::CollectDirtySubtree(DirtySink& sink, int32_t px, int32_t py, const Rect& clip, bool call_update) {
  int result = 0;
  // Runs before the flags are read, so changes made by the hook are reported in this same pass.
  if (call_update) Update();
  if (change_flags_) CollectRemoved(false, false);
  // Comes before the visibility test below, or the area of a node just hidden would not be
  // repainted.
  if (!RectIsEmpty(dirty_)) {
    sink.SetDirty(dirty_);
    dirty_ = Rect{};
    result = 1;
  }
  Point pos{px, py};
  if (parent_) {
    if (!visible_) return result;
    pos = {px + origin_.x + pos_.x, py + origin_.y + pos_.y};
  }
  if (!RectIsEmpty(pending_)) {
    Rect screen = pending_;
    // Maps the rect's top-left corner to pos: with rect_.left 32 and pos.x 100, a pending left of
    // 40 becomes 108.
    OffsetRect(screen, pos.x - rect_.left, pos.y - rect_.top);
    bool whole = pending_ == rect_;
    Rect shown;
    if (IntersectRect(shown, screen, clip)) {
      // A partial invalidation must not shrink drawn_, which clips the children and is the area to
      // repaint when the node goes.
      if (whole) drawn_ = shown;
      sink.SetDirty(shown);
      if (content_changed_) {
        content_changed_ = false;
        OnInvalidated();
      }
      result = 1;
    } else if (whole) {
      drawn_ = Rect{};
    }
    pending_ = Rect{};
  }
  // Nothing of the children can show; their flags and pending rects wait for a later pass.
  if (clip_children_ && RectIsEmpty(drawn_)) return result;
  Point base = ChildBase(pos);
  Rect child_clip = clip_children_ ? drawn_ : clip;
  if (unsorted_) {
    // Equal z keeps the order in which the children were added.
    std::sort(children_.begin(), children_.end(), [](const PaintNode* a, const PaintNode* b) {
      // std::sort is not stable, hence the second key: z 1, 0, 0 added in that order ends as
      // second, third, first.
      return a->z_ != b->z_ ? a->z_ < b->z_ : a->sequence_ < b->sequence_;
    });
    unsorted_ = false;
  }
  // By index: an update hook may change the children while the pass runs.
  for (size_t i = 0; i < children_.size(); ++i)
    result |= children_[i]->CollectDirtySubtree(sink, base.x, base.y, child_clip, call_update);
  return result;
}

void PaintNode::DrawTree(DibImage& image, Point image_offset, Point parent_pos, const Rect& clip) {
  if (parent_ && !visible_) return;
  // An empty leaf (a grouping node left without children) draws nothing.
  if (parent_ && children_.empty() && RectIsEmpty(rect_)) return;
  Point pos = parent_ ? Point{parent_pos.x + origin_.x + pos_.x, parent_pos.y + origin_.y + pos_.y} : parent_pos;
  Point base = ChildBase(pos);
  bool hidden_root = !parent_ && !visible_;
  Rect screen{pos.x, pos.y, pos.x + rect_.Width(), pos.y + rect_.Height()};
  Rect shown;
  if (!IntersectRect(shown, screen, clip)) {
    // Without clipping, children may lie outside this node's rect and still meet the clip.
    if (hidden_root || clip_children_) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DrawTree(image, image_offset, base, clip);
    return;
  }
  Rect local = shown;
  OffsetRect(local, rect_.left - pos.x, rect_.top - pos.y);
  Rect image_clip = shown;
  OffsetRect(image_clip, image_offset.x, image_offset.y);
  // Origin plus local coordinate gives the image pixel: pos.x 100, rect_.left 32 and offset -64
  // give 4, so local x 40 lands at 44, which is screen x 108 less 64.
  int32_t origin_x = pos.x - rect_.left + image_offset.x, origin_y = pos.y - rect_.top + image_offset.y;
  image.SetOrigin(origin_x, origin_y);
  image.SetClip(&image_clip);
  int draw_children = DrawSelf(image, local);
  if (hidden_root) return;
  if (draw_children) {
    const Rect& child_clip = clip_children_ ? shown : clip;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DrawTree(image, image_offset, base, child_clip);
  }
  // The children have set their own origin and clip on the shared image.
  image.SetOrigin(origin_x, origin_y);
  image.SetClip(&image_clip);
  DrawAfterChildren(image, local);
}

void PaintNode::DrawInto(DibImage& image, int32_t x, int32_t y, const Rect* screen) {
  Rect area = screen ? *screen : rect_;
  Point saved_origin = image.Origin();
  Rect saved_clip = image.Clip();
  // image = screen + offset
  Point offset{x + saved_origin.x - area.left, y + saved_origin.y - area.top};
  Rect clip_on_screen = saved_clip;
  OffsetRect(clip_on_screen, -offset.x, -offset.y);
  Rect clip;
  if (IntersectRect(clip, area, clip_on_screen)) DrawTree(image, offset, Point{0, 0}, clip);
  // DrawTree leaves the last node's origin and clip behind, so the caller's are put back.
  image.SetOrigin(saved_origin.x, saved_origin.y);
  image.SetClip(&saved_clip);
}
