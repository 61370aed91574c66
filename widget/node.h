// The widget tree's node: a place in its parent's circular child ring, the
// shown and focused flags, integer messages and the ten operations every view shares.
#pragma once
#include <cstdint>

class Container;
struct DrawContext;  // the presenter's drawing context

enum NodeFlag : uint16_t {
  kNodeShown = 0x1,
  kNodeFocused = 0x4,
};

// Messages of the tree. The a and b words may carry pointers.
enum NodeMessage : int32_t {
  kMsgCount = 0,  // a points to an int32_t counter
  kMsgAttached = 1,
  kMsgClosing = 2,
  kMsgTransformCallback = 0x4001,
  kMsgFetchTransform = 0x4002,  // a: Matrix4** to fill, b: TransformParts* to fill
  kMsgApplyAncestors = 0x4003,  // a: Matrix4*, b: TransformParts*
  kMsgHitTest = 0x4004,         // a: Point*, b: int32_t* hit word
  kMsgAdoptPaintNode = 0x40C9,  // a: the child's PaintNode*
  kMsgSetPaintZ = 0x40CA,       // a: the z
  kMsgRenumber = 0x40CB,
};

class Node {
 public:
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  // Leaves the parent's ring quietly, so no ring keeps a pointer to a freed node.
  virtual ~Node();
  virtual void Close();
  // Close, then destroy the node; returns 0.
  virtual int Delete();
  virtual int32_t OnMessage(int32_t message, intptr_t a, intptr_t b);
  virtual int32_t Route(int32_t mode, int32_t message, intptr_t a, intptr_t b);
  virtual void Update() {}
  virtual void Paint(DrawContext* context) { (void)context; }
  virtual void SetFlags(uint16_t mask, int on);
  virtual void Show();
  virtual void Hide();

  Container* Parent() const { return parent_; }
  Node* Next() const { return next_; }
  uint16_t Flags() const { return flags_; }
  bool IsShown() const { return (flags_ & kNodeShown) != 0; }
  // NULL after the last child.
  Node* NextSibling() const;
  // NULL for the first child.
  Node* PrevSibling() const;
  // The node whose next is this one; itself when alone.
  Node* RingPredecessor() const;

 private:
  friend class Container;
  Container* parent_ = nullptr;
  Node* next_ = nullptr;
  uint16_t flags_ = kNodeShown;
};
