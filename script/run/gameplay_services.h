// Puts the choices, the selection screen, the endings, the backlog, the save
// slots and the boxes into the game core's services and the shell's hooks.
#pragma once

struct GameServices;
struct ShellHooks;

void InstallGameplayServices(GameServices& services, ShellHooks& hooks);
