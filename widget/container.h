// A widget node with children: the ring operations, focus, routing and the
// close, update and paint orders over the children.
#pragma once
#include "widget/node.h"

class Container : public virtual Node {
 public:
  Container() = default;
  // Children still in the ring are orphaned, not destroyed.
  ~Container() override;
  void Close() override;
  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;
  int32_t Route(int32_t mode, int32_t message, intptr_t a, intptr_t b) override;
  void Update() override;
  void Paint(DrawContext* context) override;

  Node* LastChild() const { return last_child_; }
  Node* Focus() const { return focus_; }
  Node* FirstChild() const;
  // Links the child in front of before, or after the last child when before is NULL.
  void InsertChild(Node* child, Node* before);
  // Appends the child and sends it the attached message; returns its answer.
  int32_t AddChild(Node* child);
  void UnlinkChild(Node* child);
  void RemoveChild(Node* child);
  void SetFocus(Node* child);

 private:
  bool InRing(const Node* node) const;

  Node* last_child_ = nullptr;
  Node* focus_ = nullptr;
  // Counts removals, so an update pass sees its saved successor may be gone.
  uint32_t removals_ = 0;
};
