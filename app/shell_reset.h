// Puts the shell's process-wide state back to a fresh start's values: the
// pump's flags and frame skip, the input, the random seed, the data root and
// the font faces. The program does it as a run starts, so that a run after a
// quit begins as the first one did.
#pragma once

void ResetShellState();
