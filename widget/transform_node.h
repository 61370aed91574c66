// A widget with a placement (position, pivot, scale, two sets of angles) and
// the conversions between its local coordinates and the screen.
#pragma once
#include <cstdint>

#include "base/rect.h"
#include "widget/matrix4.h"
#include "widget/node.h"

// Transform parts summed down a branch of the tree.
struct TransformParts {
  float position[3];
  float pivot[3];
  float scale[3];  // a product
  float anglesA[3];
  float anglesB[3];

  void Reset();
};

enum TransformFlag : uint32_t {
  kTransformPivot = 0x1,
  kTransformScale = 0x2,
  kTransformAnglesA = 0x4,
  kTransformAnglesB = 0x8,
};

class TransformNode : public virtual Node {
 public:
  using Callback = void (*)(TransformNode* node);

  explicit TransformNode(intptr_t user = 0);

  virtual void SetPosInt(Point p);
  virtual void SetPos(float x, float y);
  virtual void GetBoundingRect(Rect& rect) { (void)rect; }
  virtual void LocalToScreen(Point* points, int n);
  virtual void LocalToScreenRect(Rect& rect);
  virtual void ScreenToLocal(Point* points, int n);
  virtual void ScreenToLocalRect(Rect& rect);
  virtual void ApplyTransform(Matrix4* m);
  virtual void AccumulateParts(TransformParts* parts);

  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;
  void Update() override;

  void Reset();
  // Takes the parent's current matrix and accumulated parts (the shared
  // matrix and reset parts without a parent).
  void FetchParentTransform();
  // The position mapped through the ancestors' transforms, truncated; the
  // ancestors' accumulated parts go to ancestors when given.
  Point ScreenOrigin(TransformParts* ancestors = nullptr);

  intptr_t User() const { return user_; }
  void SetCallback(Callback callback) { callback_ = callback; }
  const float* Position() const { return position_; }
  void SetPivot(float x, float y, float z);
  void SetScale(float x, float y, float z);
  void SetAnglesA(int32_t x, int32_t y, int32_t z);
  void SetAnglesB(int32_t x, int32_t y, int32_t z);
  uint32_t TransformFlags() const { return transform_flags_; }
  void SetTransformFlags(uint32_t flags) { transform_flags_ = flags; }

 protected:
  intptr_t user_;
  Callback callback_ = nullptr;
  Matrix4* current_ = nullptr;
  float position_[3] = {};
  float pivot_[3] = {};
  float scale_[3] = {1.0f, 1.0f, 1.0f};
  int32_t angles_a_[3] = {};
  int32_t angles_b_[3] = {};
  uint32_t transform_flags_ = kTransformPivot | kTransformScale;
  TransformParts parts_{};
};
