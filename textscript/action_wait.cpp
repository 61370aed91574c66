// The installed hooks of the interpreter's action wait.
#include "textscript/action_wait.h"

namespace {
ActionWaitHooks installed;
}

void SetActionWaitHooks(const ActionWaitHooks& hooks) { installed = hooks; }

const ActionWaitHooks& GetActionWaitHooks() { return installed; }
