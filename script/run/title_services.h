// Puts the title screen, the ending roll, the manual and the brand logo into
// the game core's services and the shell's hooks.
#pragma once

struct GameServices;
struct ShellHooks;

void InstallTitleServices(GameServices& services, ShellHooks& hooks);
