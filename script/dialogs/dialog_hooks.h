// Fills the dialogs group of the shell's hooks but the manual viewer, the
// save/load dialog, and the sound switches of the sound group.
#pragma once

struct ShellHooks;

void InstallDialogHooks(ShellHooks& hooks);
