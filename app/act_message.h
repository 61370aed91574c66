// The messages a task of the task tree receives; the shell's own quit-key
// task reads them too.
#pragma once
#include <cstdint>

enum ActMessage : int32_t {
  kActCreated = 1,
  kActDestroyed = 2,
  kActChildDetached = 3,  // to the parent, a = the child
  kActAttached = 4,
  kActBeforeChildren = 5,
  kActAfterChildren = 6,
  kActSkip = 0x8000,
};
