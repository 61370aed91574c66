// The task pool, its level roots and the update and destroy orders.
#include "widget/act.h"

#include <cstring>

#include "base/exception_handle.h"
#include "widget/act_internal.h"

namespace {
constexpr int32_t kActPoolEmptyLine = 224;  // the code of "MakeACT: Empty Memory!!"

ACT g_pool[kActPoolSize];
ACT* g_free = nullptr;
ACT* g_levels[kActLevelCount];

bool IsChildOf(const ACT* task, const ACT* parent) { return task && task->parent == parent; }
}  // namespace

void ClearAct(ACT* task) { std::memset(task, 0, sizeof *task); }

ACT* AllocAct() {
  ACT* task = g_free;
  if (task) g_free = task->next;
  return task;
}

void ReturnActToPool(ACT* task) {
  task->next = g_free;
  g_free = task;
}

void InitActs() {
  g_free = nullptr;
  for (int i = kActPoolSize - 1; i >= 0; --i) {
    ClearAct(&g_pool[i]);
    ReturnActToPool(&g_pool[i]);
  }
  for (ACT*& level : g_levels) level = MakeACT(nullptr, 0);
}

void ShutdownActs() {
  for (ACT*& level : g_levels) {
    if (level) FreeAct(level);
    level = nullptr;
  }
}

ACT* ActLevel(int level) {
  if (level < 0 || level >= kActLevelCount) return nullptr;
  return g_levels[level];
}

int32_t SendActMessage(ACT* task, int32_t message, intptr_t a, intptr_t b) {
  return task->handler ? task->handler(task, message, a, b) : 0;
}

ACT* MakeACT(ActHandler handler, intptr_t user) {
  ACT* task = AllocAct();
  if (!task) RaiseError("act", kActPoolEmptyLine, kRecordError, "MakeACT: Empty Memory!!");
  ClearAct(task);
  task->handler = handler;
  task->user = user;
  task->flags = kActActive;
  SendActMessage(task, kActCreated, 0, 0);
  return task;
}

ACT* ActRingPredecessor(ACT* task) {
  ACT* p = task;
  while (p->next != task) p = p->next;
  return p;
}

void UnlinkAct(ACT* parent, ACT* child) {
  if (child->next == child) {
    parent->lastChild = nullptr;
    return;
  }
  ACT* pred = ActRingPredecessor(child);
  pred->next = child->next;
  if (parent->lastChild == child) parent->lastChild = pred;
}

void AttachAct(ACT* parent, ACT* child) {
  if (!parent || !child) return;
  // Linking an attached task into a second ring would corrupt both.
  if (child->parent) DetachAct(child->parent, child);
  if (ACT* last = parent->lastChild) {
    child->next = last->next;
    last->next = child;
  } else {
    child->next = child;
  }
  parent->lastChild = child;
  child->parent = parent;
  SendActMessage(child, kActAttached, 0, 0);
}

void AttachActToLevel(int level, ACT* task) { AttachAct(ActLevel(level), task); }

void DetachAct(ACT* parent, ACT* child) {
  // A task outside the parent's ring would make the predecessor search endless.
  if (!parent || !IsChildOf(child, parent)) return;
  SendActMessage(parent, kActChildDetached, reinterpret_cast<intptr_t>(child), 0);
  UnlinkAct(parent, child);
  child->parent = nullptr;
  child->next = nullptr;
}

void UpdateAct(ACT* task) {
  if (!task) return;
  SendActMessage(task, kActBeforeChildren, 0, 0);
  if (ACT* last = task->lastChild) {
    ACT* child = last->next;
    // Handlers may free any task: the walk goes on only while both the saved
    // successor and the end marker are still children of this task. The
    // step limit bounds the walk when freed records are made and attached anew.
    for (int steps = 0; steps < kActPoolSize; ++steps) {
      ACT* next = child->next;
      bool at_end = child == last;
      if (child->flags & kActActive) UpdateAct(child);
      if (at_end || !IsChildOf(next, task) || !IsChildOf(last, task)) break;
      child = next;
    }
  }
  SendActMessage(task, kActAfterChildren, 0, 0);
}

void DestroyAct(ACT* task) {
  while (task->lastChild) FreeAct(task->lastChild);
  if (task->parent) DetachAct(task->parent, task);
  SendActMessage(task, kActDestroyed, 0, 0);
}

int FreeAct(ACT* task) {
  if (!task) return 0;
  DestroyAct(task);
  ClearAct(task);
  ReturnActToPool(task);
  return 0;
}

void RunActLevels(int from, int to) {
  if (to == -1) to = kActLevelCount - 1;
  if (from < 0) from = 0;
  if (to >= kActLevelCount) to = kActLevelCount - 1;
  for (int level = from; level <= to; ++level) UpdateAct(g_levels[level]);
}
