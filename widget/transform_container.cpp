// Transform containers: matrix hand-down, ancestor composition, hit test and paint.
#include "widget/transform_container.h"

// Composes a node's placement around its children. Paint fetches the parent's matrix and parts,
// adds this node's own, paints the children and restores the matrix; the children read the result
// through kMsgFetchTransform, so it holds for them while that paint runs. kMsgApplyAncestors works
// apart from painting: it climbs to the root and composes into the caller's matrix on the way back
// down.
TransformContainer::TransformContainer(intptr_t user) : TransformNode(user) { SetPos(0.0f, 0.0f); }

int32_t TransformContainer::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  switch (message) {
    case kMsgTransformCallback:
      return TransformNode::OnMessage(message, a, b);
    case kMsgFetchTransform:
      if (b) *reinterpret_cast<TransformParts*>(b) = parts_;
      if (a) *reinterpret_cast<Matrix4**>(a) = current_;
      return 0;
    case kMsgApplyAncestors:
      // The outermost ancestor must apply first, since each placement is relative to the one above
      // it.
      if (Container* parent = Parent()) parent->OnMessage(message, a, b);
      ApplyTransform(reinterpret_cast<Matrix4*>(a));
      AccumulateParts(reinterpret_cast<TransformParts*>(b));
      return 0;
    case kMsgHitTest:
      return HitTest(reinterpret_cast<Point*>(a), reinterpret_cast<int32_t*>(b));
    default:
      return Container::OnMessage(message, a, b);
  }
}

int32_t TransformContainer::HitTest(Point* point, int32_t* hit) {
  if (!IsShown() || !point || !hit) return 0;
  // Truncated once, so the same whole numbers are added back later. At position (30.9, 10), the
  // point (100, 50) reaches the children as (70, 40).
  int32_t dx = static_cast<int32_t>(position_[0]), dy = static_cast<int32_t>(position_[1]);
  point->x -= dx;
  point->y -= dy;
  *hit = 0;
  int32_t found = 0;
  // Children paint from first to last, so the search starts with the one drawn on top.
  for (Node* child = LastChild(); child; child = child->PrevSibling()) {
    child->OnMessage(kMsgHitTest, reinterpret_cast<intptr_t>(point), reinterpret_cast<intptr_t>(hit));
    if (*hit) {
      found = 1;
      break;
    }
  }
  // The caller's point is given back unchanged either way.
  point->x += dx;
  point->y += dy;
  return found;
}

void TransformContainer::Update() {
  if (callback_) callback_(this);
  Container::Update();
}

void TransformContainer::Paint(DrawContext* context) {
  if (!IsShown()) return;
  // Also resets parts_; without that the sums below would grow with each paint.
  FetchParentTransform();
  AccumulateParts(&parts_);
  // A refused push must not be paired with a pop, which would take an
  // ancestor's saved matrix: the local copy restores the matrix then.
  Matrix4 saved = *current_;
  bool pushed = PushMatrix(saved);
  ApplyTransform(current_);
  Container::Paint(context);
  if (!pushed || !PopMatrix(*current_)) *current_ = saved;
}

void TransformContainer::GetBoundingRect(Rect& rect) {
  TransformParts parts;
  Point origin = ScreenOrigin(&parts);
  rect.left = origin.x;
  rect.top = origin.y;
  // The parts cover the ancestors alone, so this node's own scale is multiplied in: width 100 at
  // scales 2 and 0.5 puts right 100 past left.
  rect.right = static_cast<int32_t>(origin.x + width_ * parts.scale[0] * scale_[0]);
  rect.bottom = static_cast<int32_t>(origin.y + height_ * parts.scale[1] * scale_[1]);
}
