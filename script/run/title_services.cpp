// The title's services and hooks.
#include "script/run/title_services.h"

#include "app/shell_hooks.h"
#include "script/run/game_services.h"
#include "script/screens/picture_sequences.h"
#include "script/screens/title_screen.h"

// Hands four screen functions to the structures through which core and shell call them, so it must
// run before those calls.
void InstallTitleServices(GameServices& services, ShellHooks& hooks) {
  services.start.TitleScreen = TitleScreen;
  services.ending.EndingRoll = EndingRoll;
  hooks.dialogs.ManualViewer = ManualViewer;
  hooks.game.BrandLogo = BrandLogo;
}
