// Puts the dialogs into the shell's hooks (the menu's commands) and the
// sound switches into its start-up.
#pragma once

struct ShellHooks;

void InstallDialogHooks(ShellHooks& hooks);
