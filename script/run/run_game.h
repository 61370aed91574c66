// One game run: compile the scenario, show the title screen or go straight to
// a load, run the scenario, write the system data, and return what the next
// run does (0 end the program, 1 the title, n >= 2 load list index n - 2).
#pragma once
#include <cstdint>

struct ShellHooks;

int32_t RunGame(const char* scenario_name, int32_t start_mode);
// Clears the variable snapshot that save files store.
void ClearGameSnapshot();

// Fills the shell's hooks of the game layer: the game group but the brand
// logo, the speeds and the pending load slot; and the interpreter's action
// wait.
void InstallGameHooks(ShellHooks& hooks);
