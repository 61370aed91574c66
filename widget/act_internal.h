// The task pool's own pieces: the pool size, the active flag, the free list
// and the sibling ring's links, for act.cpp and the tests of the tree.
#pragma once
#include <cstdint>

#include "widget/act.h"

constexpr uint32_t kActActive = 0x1;  // in ACT::flags: UpdateAct updates the task
constexpr int kActPoolSize = 128;

// The task whose next is task (the ring's predecessor).
ACT* ActRingPredecessor(ACT* task);
// Takes child out of parent's ring without a message.
void UnlinkAct(ACT* parent, ACT* child);
// The next free record, or null when the pool is exhausted.
ACT* AllocAct();
void ReturnActToPool(ACT* task);
// Zeroes the record.
void ClearAct(ACT* task);
