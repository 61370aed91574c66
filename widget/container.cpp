// Container ring operations and the orders of close, update, paint and routing.
#include "widget/container.h"

// Keeps the children in a circular singly linked ring and stores just the last one; its next_ is
// the first child, so both ends are reached at once. InsertChild and UnlinkChild edit the ring,
// while RemoveChild also clears the child's links and passes on the focus. Update compares the
// removal count around a child's call to notice that the ring changed under it. Close hides the
// children and then deletes them starting from the last, whereas the destructor merely cuts them
// loose.
Container::~Container() {
  while (Node* child = last_child_) {
    UnlinkChild(child);
    child->parent_ = nullptr;
    child->next_ = nullptr;
  }
}

Node* Container::FirstChild() const { return last_child_ ? last_child_->next_ : nullptr; }

// Compares addresses without reading through node, so Update can ask about a successor that may
// already be destroyed.
bool Container::InRing(const Node* node) const {
  if (!last_child_ || !node) return false;
  const Node* p = last_child_;
  do {
    if (p == node) return true;
    p = p->next_;
  } while (p != last_child_);
  return false;
}

void Container::InsertChild(Node* child, Node* before) {
  if (!child || child == before) return;
  // A node in another ring would leave that ring pointing at it.
  if (child->parent_) child->parent_->RemoveChild(child);
  child->parent_ = this;
  if (!last_child_) {
    child->next_ = child;
    last_child_ = child;
    return;
  }
  // A before that belongs to another parent is ignored and the child is appended.
  if (before && before->parent_ == this) {
    // With children A, B and before = A, the predecessor is B: the new node becomes first and
    // last_child_ stays B.
    Node* pred = before->RingPredecessor();
    pred->next_ = child;
    child->next_ = before;
    return;
  }
  child->next_ = last_child_->next_;
  last_child_->next_ = child;
  last_child_ = child;
}

int32_t Container::AddChild(Node* child) {
  if (!child) return 0;
  InsertChild(child, nullptr);
  return child->OnMessage(kMsgAttached, 0, 0);
}

// Leaves the child's own parent_ and next_ as they were; the callers clear them.
void Container::UnlinkChild(Node* child) {
  if (!InRing(child)) return;
  ++removals_;
  if (child->next_ == child) {
    last_child_ = nullptr;
    return;
  }
  Node* pred = child->RingPredecessor();
  pred->next_ = child->next_;
  if (last_child_ == child) last_child_ = pred;
}

void Container::RemoveChild(Node* child) {
  if (!child || child->parent_ != this) return;
  // Read before the unlink, while the ring still tells whether child is the last; this sibling, or
  // none, inherits the focus.
  Node* successor = child->NextSibling();
  UnlinkChild(child);
  if (focus_ == child) focus_ = successor;
  child->parent_ = nullptr;
  child->next_ = nullptr;
}

void Container::SetFocus(Node* child) {
  if (child == focus_) return;
  if (focus_) focus_->SetFlags(kNodeFocused, 0);
  if (child) child->SetFlags(kNodeFocused, 1);
  focus_ = child;
}

void Container::Close() {
  if (Node* child = last_child_) {
    Node* first = child->next_;
    for (;;) {
      // A ring has no natural end going backwards; the first child, noted beforehand, stops the
      // walk.
      Node* prev = child == first ? nullptr : child->RingPredecessor();
      child->Hide();
      if (!prev) break;
      child = prev;
    }
  }
  while (last_child_) last_child_->Delete();
  focus_ = nullptr;
  Node::Close();
}

void Container::Update() {
  for (Node* child = FirstChild(); child;) {
    // Taken first, since child may leave the ring or be destroyed in its own Update.
    Node* next = child->NextSibling();
    uint32_t removals = removals_;
    child->Update();
    // A child may remove or destroy its siblings: go on only with a successor
    // that is still in the ring.
    if (removals != removals_ && !InRing(next)) break;
    child = next;
  }
}

void Container::Paint(DrawContext* context) {
  for (Node* child = FirstChild(); child; child = child->NextSibling()) child->Paint(context);
}

int32_t Container::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  if (message == kMsgCount) {
    // A container with two plain nodes adds 3 to the counter: one for itself and one for each
    // child.
    Node::OnMessage(message, a, b);
    for (Node* child = FirstChild(); child; child = child->NextSibling()) child->OnMessage(message, a, b);
  }
  return 1;
}

int32_t Container::Route(int32_t mode, int32_t message, intptr_t a, intptr_t b) {
  // Mode 0 stays here, mode 1 follows the focus, mode 2 the first child, and mode 3 handles the
  // message here before passing it to each child. Without a focus or first child, modes 1 and 2
  // answer 1.
  switch (mode) {
    case 0:
      return OnMessage(message, a, b);
    case 1:
      return focus_ ? focus_->Route(1, message, a, b) : 1;
    case 2:
      return FirstChild() ? FirstChild()->Route(2, message, a, b) : 1;
    case 3:
      OnMessage(message, a, b);
      for (Node* child = FirstChild(); child; child = child->NextSibling()) child->Route(3, message, a, b);
      return 1;
    default:
      return 1;
  }
}
