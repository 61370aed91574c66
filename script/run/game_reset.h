// Puts the game layer's process-wide state back to a fresh start's values:
// the system data, the lists and records of a game, the mode flags and the
// interpreter's globals. The speed values follow the settings and are left.
#pragma once

void ResetGameState();
