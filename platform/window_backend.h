// The contract a window backend fills (SDL for the program, headless for
// tests). The free functions of events.h, keyboard.h, mouse.h, host_window.h,
// display_modes.h and modal_loop.h forward to the installed backend.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display_modes.h"
#include "platform/events.h"
#include "platform/menu.h"
#include "platform/mouse.h"

namespace plat {

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  virtual bool PollEvent(Event& out) = 0;
  virtual bool WaitEvent(Event& out, uint32_t ms) = 0;
  virtual void EndFrame() = 0;
  virtual void PushEvent(const Event& event) = 0;

  virtual const uint8_t* KeyState() = 0;
  virtual bool InputLost() = 0;
  virtual MouseState ReadMouse() = 0;
  virtual bool CursorClientPos(int& x, int& y) = 0;

  virtual bool CreateMainWindow(const std::string& title_cp932, Menu* menu) = 0;
  virtual void DestroyMainWindow() = 0;
  virtual bool MainWindowExists() = 0;
  virtual void SetMenuAttached(bool attached) = 0;
  virtual bool MenuAttached() = 0;

  virtual std::vector<DisplayMode> DisplayModes() = 0;
  virtual bool SetFullscreen(bool fullscreen) = 0;
  virtual bool IsFullscreen() = 0;

  // One nested pass loop; see modal_loop.h.
  virtual void RunModal(const std::function<bool()>& frame) = 0;
};

// Installs the backend (null removes it; the services then report no window,
// no events and no keys down).
void SetWindowBackend(WindowBackend* backend);
WindowBackend* GetWindowBackend();

}  // namespace plat
