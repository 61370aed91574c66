// The game's input set-up and a headless main window with the game's menu,
// shared by the shell tests and the fuzz target that runs the game.
#pragma once
#include "app/input.h"
#include "app/main_window.h"
#include "app/menu_resource.h"
#include "platform/headless/headless_window.h"

inline constexpr InputKeyMapEntry kGameExtraKeys[] = {{0x39, kButtonCancel}, {0x0E, kButtonBackspace}, {0, 0}};

// The input as the game starts it: its extra keys, an 800x600 screen and a
// repeat delay of 15 polls.
inline void InitGameInput() {
  InputParams params;
  params.extra_keys = kGameExtraKeys;
  params.width = 800;
  params.height = 600;
  params.repeat_delay = 15;
  InitInput(params);
}

// Opens window as the main window of app, with the game's menu, drawing the screen.
inline void OpenGameMainWindow(plat::HeadlessWindow& window, MainApp& app, const char* title) {
  app.menu = BuildMainMenu();
  app.has_menu = true;
  app.draw_screen = true;
  window.CreateMainWindow(title, &app.menu);
  SetMainWindowObject(&app);
}
