// Placement, composition into the current matrix and screen conversions.
#include "widget/transform_node.h"

#include "widget/container.h"

// Holds a node's placement and combines it with its ancestors' in two ways. For painting,
// FetchParentTransform takes the parent's matrix and parts, and ApplyTransform and AccumulateParts
// then add this node's own. For conversions, ScreenOrigin composes the ancestors afresh from the
// identity, and the point and rectangle functions shift by that origin alone, so scale and
// rotation decide where the origin lands but not the distances inside the node. The parts are
// plain sums and products, hence their start at zero, with one for scale.
void TransformParts::Reset() {
  for (int i = 0; i < 3; ++i) {
    position[i] = pivot[i] = anglesA[i] = anglesB[i] = 0.0f;
    scale[i] = 1.0f;
  }
}

TransformNode::TransformNode(intptr_t user) : user_(user) { Reset(); }

void TransformNode::Reset() {
  callback_ = nullptr;
  for (int i = 0; i < 3; ++i) {
    position_[i] = pivot_[i] = 0.0f;
    angles_a_[i] = angles_b_[i] = 0;
    scale_[i] = 1.0f;
  }
  // With neither angle flag set, ApplyTransform skips the stored angles.
  transform_flags_ = kTransformPivot | kTransformScale;
  current_ = &SharedCurrentMatrix();
  parts_.Reset();
}

void TransformNode::SetPosInt(Point p) {
  position_[0] = static_cast<float>(p.x);
  position_[1] = static_cast<float>(p.y);
}

void TransformNode::SetPos(float x, float y) {
  position_[0] = x;
  position_[1] = y;
}

void TransformNode::SetPivot(float x, float y, float z) {
  pivot_[0] = x;
  pivot_[1] = y;
  pivot_[2] = z;
}

void TransformNode::SetScale(float x, float y, float z) {
  scale_[0] = x;
  scale_[1] = y;
  scale_[2] = z;
}

void TransformNode::SetAnglesA(int32_t x, int32_t y, int32_t z) {
  angles_a_[0] = x;
  angles_a_[1] = y;
  angles_a_[2] = z;
}

void TransformNode::SetAnglesB(int32_t x, int32_t y, int32_t z) {
  angles_b_[0] = x;
  angles_b_[1] = y;
  angles_b_[2] = z;
}

void TransformNode::FetchParentTransform() {
  // These defaults stand for a node without a parent, and under a parent that does not answer the
  // fetch message.
  current_ = &SharedCurrentMatrix();
  parts_.Reset();
  if (Container* parent = Parent())
    parent->OnMessage(kMsgFetchTransform, reinterpret_cast<intptr_t>(&current_), reinterpret_cast<intptr_t>(&parts_));
}

void TransformNode::ApplyTransform(Matrix4* m) {
  if (!m) return;
  if (transform_flags_ & kTransformAnglesB) m->Rotate(angles_b_[0], angles_b_[1], angles_b_[2]);
  m->Translate(position_);
  if (transform_flags_ & kTransformAnglesA) m->Rotate(angles_a_[0], angles_a_[1], angles_a_[2]);
  if (transform_flags_ & kTransformScale) m->Scale(scale_);
  // Coming last, this shift is scaled by the rows already built. Without angles, from the
  // identity, position (100, 50), scale 2 and pivot (10, 5) give the offset (80, 40), so the local
  // point (10, 5) lands on (100, 50).
  if (transform_flags_ & kTransformPivot) m->Translate(-pivot_[0], -pivot_[1], -pivot_[2]);
}

void TransformNode::AccumulateParts(TransformParts* parts) {
  if (!parts) return;
  for (int i = 0; i < 3; ++i) {
    // Angle sums are not wrapped at a full turn: 40000 and 40000 give 80000, not 14464.
    parts->anglesA[i] += static_cast<float>(angles_a_[i]);
    parts->scale[i] *= scale_[i];
    parts->pivot[i] += pivot_[i];
    parts->anglesB[i] += static_cast<float>(angles_b_[i]);
    parts->position[i] += position_[i];
  }
}

Point TransformNode::ScreenOrigin(TransformParts* ancestors) {
  Matrix4 m = Matrix4::Identity();
  TransformParts local;
  // The parts are an optional output; a local takes the sums when the caller wants none.
  TransformParts& parts = ancestors ? *ancestors : local;
  parts.Reset();
  if (Container* parent = Parent())
    parent->OnMessage(kMsgApplyAncestors, reinterpret_cast<intptr_t>(&m), reinterpret_cast<intptr_t>(&parts));
  int16_t x, y;
  // The node's own scale, pivot and angles play no part here. Under an unscaled, unrotated parent
  // at (100, 50), a node at (10.5, 5) gets the origin (110, 55).
  m.TransformPoint(position_, x, y);
  return {x, y};
}

void TransformNode::LocalToScreen(Point* points, int n) {
  Point o = ScreenOrigin();
  for (int i = 0; i < n; ++i) {
    points[i].x += o.x;
    points[i].y += o.y;
  }
}

void TransformNode::LocalToScreenRect(Rect& rect) {
  Point o = ScreenOrigin();
  OffsetRect(rect, o.x, o.y);
}

void TransformNode::ScreenToLocal(Point* points, int n) {
  Point o{};
  // Converting the zero point yields the origin itself, which is then subtracted.
  LocalToScreen(&o, 1);
  for (int i = 0; i < n; ++i) {
    points[i].x -= o.x;
    points[i].y -= o.y;
  }
}

void TransformNode::ScreenToLocalRect(Rect& rect) {
  Point o{};
  LocalToScreen(&o, 1);
  OffsetRect(rect, -o.x, -o.y);
}

int32_t TransformNode::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  if (message == kMsgTransformCallback) {
    if (callback_) callback_(this);
    return 0;
  }
  return Node::OnMessage(message, a, b);
}

void TransformNode::Update() {
  if (callback_) callback_(this);
}
