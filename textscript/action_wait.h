// The interpreter's wait for an action task after a statement. No command
// arms one; the program installs the frame loop that drives it.
#pragma once
#include "base/hook.h"

struct ACT;

// The program fills both; an unfilled hook runs its stated default. Filled by
// InstallActionWait (script/run/action_wait_loop.h).
struct ActionWaitHooks {
  static constexpr const char* kGroup = "action_wait";
  // One frame of the wait (update the task, pump a frame, pass a held skip
  // key on); true once the task has finished and was freed. Default: true,
  // the wait ends at once and leaves the task as it is.
  Hook<bool(ACT* action)> WaitFrame{"WaitFrame", Answer<true>};
  // Frees an unfinished task when a request unwinds the run.
  Hook<void(ACT* action)> Free{"Free", DoNothing};
};

void SetActionWaitHooks(const ActionWaitHooks& hooks);
const ActionWaitHooks& GetActionWaitHooks();
