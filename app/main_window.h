// The main window object: its window procedure for the events the backend
// sends (close, paint, activation, characters, commands, keys, mouse moves),
// full-screen switching and the menu it owns.
#pragma once
#include <cstdint>
#include <string>

#include "platform/events.h"
#include "platform/menu.h"

class DisplayDevice;

class MainWindow {
 public:
  virtual ~MainWindow();
  virtual int32_t WindowProc(const plat::Event& event);
  // 1 after switching between window and full screen, 0 without a display device.
  int32_t ToggleFullScreen();

  DisplayDevice* device = nullptr;
  bool draw_screen = false;  // the draw screen exists
  int32_t active = 1;
  plat::Menu menu;
  bool has_menu = false;
};

// The window procedure of the program's window: closing asks first, commands
// kCmdFirst to kCmdLast run from here (and may pump frames again).
class MainApp : public MainWindow {
 public:
  int32_t WindowProc(const plat::Event& event) override;
  void RunCommand(int32_t id);
};

// The window that events are dispatched to (null: events are dropped).
void SetMainWindowObject(MainWindow* window);

// Accelerators first, then the window procedure; Alt+F4 closes like the close box.
void DispatchWindowEvent(const plat::Event& event);

// Greys or enables a menu item of the main window, when it has a menu.
void EnableMenuCommand(int32_t id, bool enabled);
// The text of a menu item of the main window (CP932); empty without a menu
// or the item. Setting it changes what the menu bar shows from its next frame.
std::string MenuCommandText(int32_t id);
void SetMenuCommandText(int32_t id, const std::string& text);
