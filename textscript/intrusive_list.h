// Intrusive doubly linked lists: each element is a node that knows its list,
// and a list is itself a node. NodeList trusts the caller on unlink;
// CheckedNodeList checks the owner and fetches the n-th node from either end.
// ChainAppend and ChainAt walk singly linked chains through an object's first
// member.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

template <class Node>
class BasicNodeList;

// The links every node of a BasicNodeList<Node> carries. A node is in at most
// one list; deleting it unlinks it from its list.
template <class Node>
class BasicListNode {
 public:
  BasicListNode() = default;
  BasicListNode(const BasicListNode&) = delete;
  BasicListNode& operator=(const BasicListNode&) = delete;
  virtual ~BasicListNode();

  Node* Prev() const { return static_cast<Node*>(prev_); }
  Node* Next() const { return static_cast<Node*>(next_); }
  // The list that holds the node, null when it is in none.
  BasicNodeList<Node>* Owner() const { return owner_; }
  // Links a node of no list to the node after it in a chain for InsertChain.
  void SetChainNext(Node* next) { next_ = next; }

 private:
  friend class BasicNodeList<Node>;
  BasicListNode* prev_ = nullptr;
  BasicListNode* next_ = nullptr;
  BasicNodeList<Node>* owner_ = nullptr;
};

class ListNode : public BasicListNode<ListNode> {};
class CheckedListNode : public BasicListNode<CheckedListNode> {};

// Head, tail and count over nodes of class Node; deleting the list deletes its
// nodes through their virtual destructors.
template <class Node>
class BasicNodeList : public Node {
 public:
  BasicNodeList() = default;
  ~BasicNodeList() override { Clear(); }

  // Links a chain of nodes of no list (linked through their next links) in
  // front of before, or at the tail when before is null; returns the chain's
  // last node, null for a null chain.
  Node* InsertChain(Node* before, Node* chain);
  // Appends one node of no list.
  void Append(Node* node) {
    node->SetChainNext(nullptr);
    InsertChain(nullptr, node);
  }
  // Deletes every node.
  void Clear() {
    while (head_) delete head_;
  }

  Node* Head() const { return static_cast<Node*>(head_); }
  Node* Tail() const { return static_cast<Node*>(tail_); }
  int32_t Count() const { return count_; }

 protected:
  // Takes a node of this list out; false when the list is empty.
  bool Remove(BasicListNode<Node>* node);

 private:
  friend class BasicListNode<Node>;
  BasicListNode<Node>* head_ = nullptr;
  BasicListNode<Node>* tail_ = nullptr;
  int32_t count_ = 0;
};

class NodeList : public BasicNodeList<ListNode> {
 public:
  // Takes a node of this list out and returns it; null when the list is
  // empty. A node of another list is the caller's error.
  ListNode* Unlink(ListNode* node);
};

class CheckedNodeList : public BasicNodeList<CheckedListNode> {
 public:
  // Takes the node out and returns it; null, changing nothing, for a null
  // node or one this list does not hold.
  CheckedListNode* Unlink(CheckedListNode* node);
  // Node i from the head (i >= 0) or node -i-1 from the tail (i < 0); null
  // out of range.
  CheckedListNode* Nth(int32_t i) const;
};

// Walks a list whose nodes are all of class T.
template <class T>
class NodeIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = T*;
  using difference_type = std::ptrdiff_t;
  using pointer = T* const*;
  using reference = T* const&;

  NodeIterator() = default;
  explicit NodeIterator(T* node) : node_(node) {}
  T* const& operator*() const { return node_; }
  NodeIterator& operator++() {
    node_ = static_cast<T*>(node_->Next());
    return *this;
  }
  NodeIterator operator++(int) {
    NodeIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const NodeIterator&) const = default;

 private:
  T* node_ = nullptr;
};

// A list whose nodes are all of class T, seen as T.
template <class T, class List>
class ListOf : public List {
 public:
  T* Head() const { return static_cast<T*>(List::Head()); }
  T* Tail() const { return static_cast<T*>(List::Tail()); }
  T* Nth(int32_t i) const
    requires std::is_base_of_v<CheckedNodeList, List>
  {
    return static_cast<T*>(List::Nth(i));
  }
  // Node i from the head, walking the list; null past the end.
  T* At(size_t i) const {
    T* node = Head();
    for (; node && i > 0; --i) node = static_cast<T*>(node->Next());
    return node;
  }
  NodeIterator<T> begin() const { return NodeIterator<T>(Head()); }
  NodeIterator<T> end() const { return NodeIterator<T>(); }
};

// Chains through the first member, Next: ChainAppend appends item (whose Next
// is null) and returns the chain's first item; ChainAt is item n (0 is the
// first), null when the chain is shorter.
template <class T>
  requires std::is_same_v<decltype(T::Next), T*>
T* ChainAppend(T* chain, T* item) {
  if (!chain) return item;
  T* last = chain;
  while (last->Next) last = last->Next;
  last->Next = item;
  return chain;
}

template <class T>
  requires std::is_same_v<decltype(T::Next), T*>
T* ChainAt(T* chain, size_t n) {
  for (; chain && n > 0; --n) chain = chain->Next;
  return chain;
}

template <class Node>
BasicListNode<Node>::~BasicListNode() {
  if (owner_) owner_->Remove(this);
}

template <class Node>
Node* BasicNodeList<Node>::InsertChain(Node* before, Node* chain) {
  if (!chain) return nullptr;
  BasicListNode<Node>* first = chain;
  BasicListNode<Node>* last = first;
  int32_t length = 1;
  assert(!first->owner_);
  for (last->owner_ = this; last->next_; last = last->next_, ++length) {
    assert(!last->next_->owner_);
    last->next_->prev_ = last;
    last->next_->owner_ = this;
  }
  BasicListNode<Node>* after = before;
  BasicListNode<Node>* prev = after ? after->prev_ : tail_;
  first->prev_ = prev;
  last->next_ = after;
  (prev ? prev->next_ : head_) = first;
  (after ? after->prev_ : tail_) = last;
  count_ += length;
  return static_cast<Node*>(last);
}

template <class Node>
bool BasicNodeList<Node>::Remove(BasicListNode<Node>* node) {
  if (count_ == 0) return false;
  (node->prev_ ? node->prev_->next_ : head_) = node->next_;
  (node->next_ ? node->next_->prev_ : tail_) = node->prev_;
  node->prev_ = node->next_ = nullptr;
  node->owner_ = nullptr;
  --count_;
  return true;
}
