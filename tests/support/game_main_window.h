// The game's input set-up and a headless main window with the game's menu,
// shared by the shell tests and the fuzz target that runs the game.
#pragma once
#include "app/game_input.h"
#include "app/input.h"
#include "app/main_window.h"
#include "app/menu_resource.h"
#include "platform/headless/headless_window.h"

// The input as the game starts it, in mouse mode 0.
inline void InitGameInput() { InitInput(GameInputParams(0)); }

// Opens window as the main window of app, with the game's menu, drawing the screen.
inline void OpenGameMainWindow(plat::HeadlessWindow& window, MainApp& app, const char* title) {
  app.menu = BuildMainMenu();
  app.has_menu = true;
  app.draw_screen = true;
  window.CreateMainWindow(title, &app.menu);
  SetMainWindowObject(&app);
}
