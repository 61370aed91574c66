// The roots the shell owns for the whole run (the widget root that the frame
// pump updates, the main window's view) and the shell hooks that reach the
// task tree, the matrix stack and the window root.
#pragma once
#include "app/shell_hooks.h"

class MainWindowView;
class TransformContainer;

// Null before the shell creates them and after it destroys them.
TransformContainer* RootView();
MainWindowView* MainView();

// Fills the frame and trees groups of the shell's hooks.
void InstallTreeHooks(ShellHooks& hooks);
