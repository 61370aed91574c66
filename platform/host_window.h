// The host window behind the engine's main window: created once with its
// title and menu, it shows the 800 x 600 client picture (window_canvas.h)
// below the menu bar, or the picture scaled in full screen.
#pragma once
#include <string>

#include "platform/menu.h"

namespace plat {

// Creates and shows the window; the menu is owned by the caller and read each
// time the bar is drawn. False when the window cannot be created.
bool CreateMainWindow(const std::string& title_cp932, Menu* menu);
void DestroyMainWindow();
bool MainWindowExists();

// Puts the menu bar on the window or takes it off (in full screen the bar is
// shown only while attached).
void SetMenuAttached(bool attached);
bool MenuAttached();

}  // namespace plat
