// Unlinking from the two list kinds, and the checked list's two-ended lookup.
#include "textscript/intrusive_list.h"

#include <cassert>

ListNode* NodeList::Unlink(ListNode* node) {
  assert(node && (Count() == 0 || node->Owner() == this));
  return Remove(node) ? node : nullptr;
}

CheckedListNode* CheckedNodeList::Unlink(CheckedListNode* node) {
  return node && node->Owner() == this && Remove(node) ? node : nullptr;
}

CheckedListNode* CheckedNodeList::Nth(int32_t i) const {
  const int64_t count = Count();
  const bool from_head = i >= 0;
  const int64_t distance = from_head ? i : -static_cast<int64_t>(i) - 1;  // from the end i counts from
  if (distance >= count) return nullptr;
  const bool walk_forward = (distance <= count / 2) == from_head;
  int64_t steps = distance <= count / 2 ? distance : count - 1 - distance;
  CheckedListNode* node = walk_forward ? Head() : Tail();
  for (; steps > 0; --steps) node = walk_forward ? node->Next() : node->Prev();
  return node;
}
