// Forwarding from the window services to the installed backend, with the
// quiet answers used while there is none.
#include "platform/window_backend.h"

#include <utility>

#include "platform/host_window.h"
#include "platform/keyboard.h"
#include "platform/modal_loop.h"
#include "platform/quit_signal.h"

namespace plat {
namespace {
// Each service tests one shared backend pointer and either forwards the call or gives a fixed
// answer. The pointer is not owned here, so whoever installs a backend must clear or replace it
// before destroying it. The modal depth and the repaint handler are kept beside it rather than in
// it, so they outlast a change of backend.
WindowBackend* g_backend = nullptr;
std::function<void()> g_repaint;
int g_modal_depth = 0;
// All zero, so a caller may index any key code below kKeyCodeCount without testing for a backend.
const uint8_t kNoKeys[kKeyCodeCount] = {};
}  // namespace

void SetWindowBackend(WindowBackend* backend) { g_backend = backend; }
WindowBackend* GetWindowBackend() { return g_backend; }

// Without a backend the && stops early and out keeps whatever the caller had in it.
bool PollEvent(Event& out) { return g_backend && g_backend->PollEvent(out); }
bool WaitEvent(Event& out, uint32_t ms) { return g_backend && g_backend->WaitEvent(out, ms); }
void EndFrame() {
  if (g_backend) g_backend->EndFrame();
}
void PushEvent(const Event& event) {
  if (g_backend) g_backend->PushEvent(event);
}

const uint8_t* KeyState() { return g_backend ? g_backend->KeyState() : kNoKeys; }
bool InputLost() { return g_backend && g_backend->InputLost(); }
MouseState ReadMouse() { return g_backend ? g_backend->ReadMouse() : MouseState{}; }
bool CursorClientPos(int& x, int& y) { return g_backend && g_backend->CursorClientPos(x, y); }

bool CreateMainWindow(const std::string& title_cp932, Menu* menu) {
  return g_backend && g_backend->CreateMainWindow(title_cp932, menu);
}
void DestroyMainWindow() {
  if (g_backend) g_backend->DestroyMainWindow();
}
bool MainWindowExists() { return g_backend && g_backend->MainWindowExists(); }
void SetMenuAttached(bool attached) {
  if (g_backend) g_backend->SetMenuAttached(attached);
}
bool MenuAttached() { return g_backend && g_backend->MenuAttached(); }

std::vector<DisplayMode> DisplayModes() { return g_backend ? g_backend->DisplayModes() : std::vector<DisplayMode>{}; }
bool SetFullscreen(bool fullscreen) { return g_backend && g_backend->SetFullscreen(fullscreen); }
bool IsFullscreen() { return g_backend && g_backend->IsFullscreen(); }

void RunModal(const std::function<bool()>& frame) {
  if (!g_backend) return;
  // A count rather than a flag: a frame that opens another modal loop takes it from 1 to 2, and
  // when the inner loop ends InModalLoop still holds for the outer one.
  ++g_modal_depth;
  try {
    // A quit signal ends any modal UI as if it were dismissed; the frame pump
    // then quits.
    g_backend->RunModal([&frame] { return !QuitSignalled() && frame(); });
  } catch (...) {
    // An exception from frame must undo the count too, or InModalLoop would stay true.
    --g_modal_depth;
    throw;
  }
  --g_modal_depth;
}
bool InModalLoop() { return g_modal_depth > 0; }

void SetRepaintHandler(std::function<void()> repaint) { g_repaint = std::move(repaint); }
void RepaintAll() {
  if (g_repaint) g_repaint();
}

}  // namespace plat
