// The frame loop behind the interpreter's wait for an action task after a
// statement: update the task, pump a frame, pass a held skip key on, free it.
#pragma once

// Installs the loop as the interpreter's action wait.
void InstallActionWait();
