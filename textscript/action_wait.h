// The interpreter's wait for an action task after a statement. No command
// arms one; the program installs the frame loop that drives it.
#pragma once

struct ACT;

struct ActionWaitHooks {
  // One frame of the wait (update the task, pump a frame, pass a held skip
  // key on); true once the task has finished and was freed.
  bool (*WaitFrame)(ACT* action) = nullptr;
  // Frees an unfinished task when a request unwinds the run.
  void (*Free)(ACT* action) = nullptr;
};

void SetActionWaitHooks(const ActionWaitHooks& hooks);
const ActionWaitHooks& GetActionWaitHooks();
