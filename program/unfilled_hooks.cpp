// The check that the program's wiring fills every shell hook, game service,
// text layer service and action-wait hook: the program refuses to start while
// one is unfilled.
#include "program/program.h"

#include "app/shell_hooks.h"
#include "base/hook_group.h"
#include "script/run/game_services.h"
#include "text/text_layer_hooks.h"
#include "textscript/action_wait.h"

std::vector<std::string> UnfilledProgramHooks() {
  return UnfilledHooks(Hooks(), Services(), TextLayerHooks(), GetActionWaitHooks());
}
