// The render bitmaps' start-up service in the shell's hooks.
#include "screen/screen_hooks.h"

#include "app/shell_hooks.h"
#include "screen/blit_tables.h"

namespace scr {

void InstallScreenHooks(ShellHooks& hooks) {
  hooks.InitBlitters = [](bool plain_routines) {
    InitBlitters();
    if (plain_routines) SetMmxInUse(0);
  };
}

}  // namespace scr
