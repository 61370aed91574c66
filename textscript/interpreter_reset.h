// Puts the interpreter's process-wide state back to a fresh start's values:
// the live variables and their page snapshot, the page, the replay flag and
// the sets of loaded picture and compiled script names.
#pragma once

void ResetInterpreterState();
