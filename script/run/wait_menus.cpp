// The menu items of a wait for the player.
#include "script/run/wait_menus.h"

#include "app/main_window.h"
#include "app/menu_resource.h"
#include "textscript/script_state.h"

WaitMenus::WaitMenus() {
  EnableMenuCommand(kCmdDebugWindow, true);
  if (!ReplayMode) EnableMenuCommand(kCmdSave, true);
}

WaitMenus::~WaitMenus() {
  EnableMenuCommand(kCmdSave, false);
  EnableMenuCommand(kCmdDebugWindow, false);
}
