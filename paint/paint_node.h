// The paint tree: rectangles with a position, origin, z order, visibility and
// an optional clip of their children. Setters only record what changed; a
// dirty pass reports the changed screen areas to a sink, and a draw pass
// renders a screen rectangle of the tree into an image.
#pragma once
#include <cstdint>
#include <vector>

#include "base/rect.h"

class DibImage;

// Receives screen rectangles that must be repainted.
class DirtySink {
 public:
  virtual ~DirtySink() = default;
  virtual void SetDirty(const Rect& rect) = 0;
};

enum PaintChange : uint32_t {
  kPaintChanged = 0x1,
  kPaintMoved = 0x2,
  kPaintVisibility = 0x4,
};

enum class PaintDrawing {
  kUnknown,  // anything may happen: every draw is made
  // Both draws only write pixels inside their clip, each from its own old
  // value and the node (so any split of the clip gives the same pixels), and
  // DrawSelf returns 1.
  kPixelsOnly,
  // As kPixelsOnly, and DrawSelf sets every pixel of its clip whatever was there.
  kCoversClip,
};

class PaintNode {
 public:
  explicit PaintNode(PaintNode* parent = nullptr);
  PaintNode(const PaintNode&) = delete;
  PaintNode& operator=(const PaintNode&) = delete;
  // Deletes the owned children, detaches the others, then leaves the parent.
  virtual ~PaintNode();

  virtual int SetVisible(int visible);
  virtual int SetPos(int32_t x, int32_t y);
  virtual int32_t SetZ(int32_t z);
  virtual int SetOrigin(int32_t x, int32_t y);
  virtual void SetRect(const Rect* rect);
  // Moves the node under another parent (NULL detaches) and returns the old
  // parent. The node itself and its descendants are refused (NULL).
  virtual PaintNode* SetParent(PaintNode* parent);
  // Called on every node at the start of a dirty pass that asks for it.
  virtual void Update() {}
  // Called when the node's invalidated content has been reported.
  virtual void OnInvalidated() {}
  // Draws the node; clip is the visible part in the node's own coordinates.
  // Non-zero draws the children.
  virtual int DrawSelf(DibImage& image, const Rect& clip);
  virtual void DrawAfterChildren(DibImage& image, const Rect& clip);
  // What a repaint may assume of the two draws above (see PaintPlan). A plain
  // node draws nothing; a class that draws answers for itself.
  virtual PaintDrawing Drawing() const;

  void AddChild(PaintNode* child);
  // 1, or 0 when child is not a child of this node.
  int RemoveChild(PaintNode* child);
  int SetClipChildren(int clip);
  void SetSize(int32_t width, int32_t height);
  // NULL invalidates the whole rect.
  void Invalidate(const Rect* rect);
  // Reports everything changed since the last pass, in screen coordinates.
  int CollectDirty(DirtySink& sink, bool call_update);
  // Draws the subtree so that screen's top-left lands at (x, y) of image,
  // inside the image's clip; screen NULL is the root's rect.
  void DrawInto(DibImage& image, int32_t x, int32_t y, const Rect* screen);
  // Whether the parent deletes this node with itself (the default), or only
  // detaches it because someone else owns it (a view's paint node).
  void SetOwnedByParent(bool owned) { owned_by_parent_ = owned; }

  PaintNode* Parent() const { return parent_; }
  const std::vector<PaintNode*>& Children() const { return children_; }
  const Rect& GetRect() const { return rect_; }
  Point Pos() const { return pos_; }
  Point Origin() const { return origin_; }
  int32_t Z() const { return z_; }
  bool Visible() const { return visible_; }
  bool ClipChildren() const { return clip_children_; }
  const Rect& Drawn() const { return drawn_; }
  uint32_t ChangeFlags() const { return change_flags_; }

 protected:
  // Clears the change flags, pending = the whole rect, dirty and drawn empty,
  // on this node and its descendants.
  void ResetDirty();

 private:
  int CollectRemoved(bool force, bool force_moved);
  int CollectDirtySubtree(DirtySink& sink, int32_t px, int32_t py, const Rect& clip, bool call_update);
  void DrawTree(DibImage& image, Point image_offset, Point parent_pos, const Rect& clip);
  bool IsAncestorOrSelf(const PaintNode* node) const;
  Point ChildBase(Point screen_pos) const;

  PaintNode* parent_ = nullptr;
  Rect rect_{};
  Point pos_{};
  bool visible_ = true;
  Rect pending_{};
  Point origin_{};
  int32_t z_ = 0;
  bool clip_children_ = true;
  bool content_changed_ = false;
  Rect dirty_{};
  Rect drawn_{};
  bool unsorted_ = false;
  uint32_t change_flags_ = 0;
  bool owned_by_parent_ = true;
  uint32_t sequence_ = 0;  // insertion order among the parent's children
  uint32_t next_sequence_ = 0;
  std::vector<PaintNode*> children_;
};
