// The screen presenter's widgets: Layer containers, Item leaves that track
// where they were and are drawn, and Sprites that show a rect of a render
// bitmap. Setters only mark items dirty; the screen repaints what changed.
#pragma once
#include <cstdint>

#include "base/rect.h"
#include "presenter/blit_params.h"
#include "presenter/draw_context.h"
#include "widget/transform_container.h"

namespace scr {

class DirtyRectList;
class RenderBitmap;

enum PresenterMessage : int32_t {
  kMsgCollectDirty = 0x4065,  // b: DirtyRectList*
  kMsgCommit = 0x4066,
  kMsgSetDirtyBits = 0x4067,  // a: bits
  kMsgInvalidate = 0x4068,    // a: const Rect*
  kMsgPaintToWindow = 0x4069,  // a: const Rect*, b: plat::PresentTarget*
};

enum ItemDirty : uint32_t {
  kDirtyMoved = 0x1,
  kDirtyContent = 0x8,  // the source's pixels changed (sprites)
  kDirtyShown = 0x10,   // shown, hidden or newly attached
};

class Layer : public TransformContainer {
 public:
  Layer() = default;
  void SetPos(float x, float y) override;
  void SetFlags(uint16_t mask, int on) override;
  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;

 protected:
  // Runs f with this layer's transform composed into the current matrix.
  template <class F>
  void WithTransform(F f);
  void ToChildren(int32_t message, intptr_t a, intptr_t b);
};

class Item : public TransformNode {
 public:
  Item() = default;
  void SetPosInt(Point p) override;
  void SetPos(float x, float y) override;
  void SetFlags(uint16_t mask, int on) override;
  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;

  // An empty rect at the truncated position.
  virtual void GetRect(Rect& rect);
  // Where the item lands on the screen under the current matrix.
  virtual void ComputeScreenRect(DrawContext* context, Rect& rect);
  void MarkDirty(uint32_t bits) { dirty_ |= bits; }

  uint32_t DirtyFlags() const { return dirty_; }
  const Rect& OldRect() const { return old_rect_; }
  const Rect& NewRect() const { return new_rect_; }

 protected:
  // Adds rect to the list, or for a content-only change the part of changed
  // (in source coordinates, within source_rect) that lands inside rect.
  void AddChanged(DirtyRectList& list, const Rect& rect, const Rect* changed, const Rect& source_rect) const;
  void Collect(DirtyRectList& list, const Rect* changed, const Rect& source_rect);

  uint32_t dirty_ = 0;
  Rect old_rect_;
  Rect new_rect_;
};

class Sprite : public Item {
 public:
  // Without a frame the whole source, hot spot (0, 0).
  Sprite(RenderBitmap* source, const SpriteFrame* frame, uint32_t flags);
  ~Sprite() override;

  // Copies the frame (null: the whole source; nothing without a source).
  void SetSource(const SpriteFrame* frame);
  void ComputeScreenRect(DrawContext* context, Rect& rect) override;
  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;
  void Paint(DrawContext* context) override;

  RenderBitmap* Source() const { return source_; }
  const SpriteFrame& Frame() const { return frame_; }
  BlitParams& Params() { return params_; }
  bool owns_source = false;  // the destructor releases the source

 private:
  RenderBitmap* source_;
  SpriteFrame frame_{};
  BlitParams params_;
};

}  // namespace scr
