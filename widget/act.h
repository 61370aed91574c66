// The task tree: per-frame tasks in a fixed pool of 128 records, sixteen
// level roots that the frame pump updates, and the owner guard of modal tasks.
#pragma once
#include <cstdint>

#include "app/act_message.h"

struct ACT;
using ActHandler = int32_t (*)(ACT* task, int32_t message, intptr_t a, intptr_t b);

struct ACT {
  ACT* parent;
  ACT* next;       // sibling ring; in a free record, the next free record
  ACT* lastChild;  // the ring's first child is lastChild->next
  ActHandler handler;
  intptr_t user;
  intptr_t handlerData;  // the handler's own word, never touched by the tree
  uint32_t flags;  // the tree's own (act_internal.h)
  int32_t status;  // a handler sets -1 when its work is finished
};

constexpr int kActLevelCount = 16;
constexpr int32_t kActFinished = -1;

void InitActs();
void ShutdownActs();
// Throws the "MakeACT: Empty Memory!!" record when the pool is exhausted.
ACT* MakeACT(ActHandler handler, intptr_t user);
void AttachAct(ACT* parent, ACT* child);
void AttachActToLevel(int level, ACT* task);
void DetachAct(ACT* parent, ACT* child);
void UpdateAct(ACT* task);
int32_t SendActMessage(ACT* task, int32_t message, intptr_t a, intptr_t b);
int FreeAct(ACT* task);
void DestroyAct(ACT* task);
// Updates the level roots from..to; to = -1 means the last level.
void RunActLevels(int from, int to);
ACT* ActLevel(int level);

// Owns a task that no level holds (a modal effect): the task is freed when the
// guard goes, also when an exception unwinds through the owner's wait.
class OwnedAct {
 public:
  explicit OwnedAct(ACT* task = nullptr) : task_(task) {}
  ~OwnedAct() { Reset(); }
  OwnedAct(const OwnedAct&) = delete;
  OwnedAct& operator=(const OwnedAct&) = delete;

  ACT* Get() const { return task_; }
  bool Finished() const { return task_ && task_->status == kActFinished; }
  void Reset(ACT* task = nullptr) {
    if (task_) FreeAct(task_);
    task_ = task;
  }

 private:
  ACT* task_;
};
