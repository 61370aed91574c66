// Node operations and the sibling queries of the child ring.
#include "widget/node.h"

#include "widget/container.h"

// Gives a node its flags, its teardown and its place among its siblings. Delete runs Close, which
// announces the closing, hides the node and leaves the ring, before the memory is freed. The
// sibling queries turn the parent's ring into a list by stopping at its first and last child.
Node::~Node() {
  if (parent_) parent_->RemoveChild(this);
}

void Node::SetFlags(uint16_t mask, int on) {
  if (on)
    flags_ |= mask;
  else
    flags_ &= static_cast<uint16_t>(~mask);
}

void Node::Show() {
  if (!(flags_ & kNodeShown)) SetFlags(kNodeShown, 1);
}

void Node::Hide() {
  if (flags_ & kNodeShown) SetFlags(kNodeShown, 0);
}

void Node::Close() {
  // Sent while the node is still linked, so a handler can still reach the parent.
  OnMessage(kMsgClosing, 0, 0);
  Hide();
  if (parent_) parent_->RemoveChild(this);
}

int Node::Delete() {
  Close();
  delete this;
  return 0;
}

int32_t Node::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  (void)b;
  if (message == kMsgCount && a) ++*reinterpret_cast<int32_t*>(a);
  return 1;
}

int32_t Node::Route(int32_t mode, int32_t message, intptr_t a, intptr_t b) {
  if (mode > 3) return 1;
  return OnMessage(message, a, b);
}

Node* Node::NextSibling() const {
  if (!parent_ || parent_->LastChild() == this) return nullptr;
  return next_;
}

Node* Node::PrevSibling() const {
  if (!parent_ || parent_->FirstChild() == this) return nullptr;
  return RingPredecessor();
}

// Walks the whole ring, so the cost grows with the number of siblings; an unlinked node's null
// next_ ends the walk at once.
Node* Node::RingPredecessor() const {
  const Node* p = this;
  while (p->next_ && p->next_ != this) p = p->next_;
  return const_cast<Node*>(p);
}
