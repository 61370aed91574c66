// The title's services and hooks.
#include "script/title_services.h"

#include "app/shell_hooks.h"
#include "script/ending_command.h"
#include "script/game_services.h"
#include "script/picture_sequences.h"
#include "script/title_screen.h"

// Connects the title, ending roll, manual and logo functions to the places they are called
// through, so callers need not name them.
void InstallTitleServices(GameServices& services, ShellHooks& hooks) {
  services.TitleScreen = TitleScreen;
  SetEndingRoll(EndingRoll);
  hooks.ManualViewer = ManualViewer;
  hooks.BrandLogo = BrandLogo;
}
