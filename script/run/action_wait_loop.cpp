// One frame of the action wait, driven through the frame pump.
#include "script/run/action_wait_loop.h"

#include "app/frame_pump.h"
#include "app/input.h"
#include "textscript/action_wait.h"
#include "widget/act.h"

namespace {

// Either skip key passes a skip on to the action.
constexpr uint32_t kActionSkipKeys = kButtonSkipLeft | kButtonSkipRight;

bool WaitFrame(ACT* action) {
  UpdateAct(action);
  PumpFrame();
  if (action->status != kActFinished && (InputHeld & kActionSkipKeys)) SendActMessage(action, kActSkip, 0, 0);
  if (action->status != kActFinished) return false;
  FreeAct(action);
  return true;
}

void Free(ACT* action) { FreeAct(action); }

}  // namespace

void InstallActionWait() {
  ActionWaitHooks hooks;
  hooks.WaitFrame = WaitFrame;
  hooks.Free = Free;
  SetActionWaitHooks(hooks);
}
