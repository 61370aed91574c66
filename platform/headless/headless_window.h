// The headless window backend for tests: events and input scripted per
// frame, a virtual clock that advances a fixed step per frame, the captured
// client frame, and a frame budget that stops a test that would hang.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/headless/captured_canvas.h"
#include "platform/window_backend.h"

namespace plat {

// Thrown when a test pumps more frames than its budget allows.
struct FrameBudgetExceeded : std::runtime_error {
  FrameBudgetExceeded() : std::runtime_error("headless frame budget exceeded") {}
};

class HeadlessWindow : public WindowBackend {
 public:
  // Installs itself as the window backend, its clock as the clock source and
  // its canvas as the main canvas; the destructor removes all three.
  explicit HeadlessWindow(uint32_t step_ms = 16);
  ~HeadlessWindow() override;

  // Script: each action runs when the backend enters that frame (frame 0 at the
  // first event poll). Frames are counted by EndFrame and by idle waits.
  void At(int frame, std::function<void(HeadlessWindow&)> action);
  void EventAt(int frame, const Event& event);
  void KeyAt(int frame, uint8_t key_code, bool down);
  void MouseButtonAt(int frame, int button, bool down);
  void CursorAt(int frame, int x, int y);  // client coordinates

  // Direct state changes, for actions and tests.
  void SetKey(uint8_t key_code, bool down);
  void SetMouseButton(int button, bool down);
  void SetCursor(int x, int y) { cursor_x_ = x, cursor_y_ = y; }
  void AddMouseMotion(int dx, int dy, int wheel);
  void LoseInput();  // focus lost: keys cleared, InputLost reports once
  void AdvanceClock(uint32_t ms) { now_ += ms; }
  void SetNow(uint32_t ms) { now_ = ms; }
  void SetFrameBudget(int frames) { budget_ = frames; }
  void SetDisplayModes(std::vector<DisplayMode> modes) { modes_ = std::move(modes); }
  void SetFullscreenFails(bool fails) { fullscreen_fails_ = fails; }

  int Frame() const { return frame_; }
  uint32_t Now() const { return now_; }
  CapturedCanvas& Canvas() { return canvas_; }
  const Menu* AttachedMenu() const { return menu_attached_ ? menu_ : nullptr; }
  int ModalPasses() const { return modal_passes_; }

  bool PollEvent(Event& out) override;
  bool WaitEvent(Event& out, uint32_t ms) override;
  void EndFrame() override;
  void PushEvent(const Event& event) override { queue_.push_back(event); }
  const uint8_t* KeyState() override { return keys_; }
  bool InputLost() override;
  MouseState ReadMouse() override;
  bool CursorClientPos(int& x, int& y) override;
  bool CreateMainWindow(const std::string& title_cp932, Menu* menu) override;
  void DestroyMainWindow() override { window_ = false; }
  bool MainWindowExists() override { return window_; }
  void SetMenuAttached(bool attached) override { menu_attached_ = attached; }
  bool MenuAttached() override { return window_ && menu_attached_; }
  std::vector<DisplayMode> DisplayModes() override { return modes_; }
  bool SetFullscreen(bool fullscreen) override;
  bool IsFullscreen() override { return fullscreen_; }
  void RunModal(const std::function<bool()>& frame) override;

  const std::string& Title() const { return title_; }

 private:
  void NextFrame();
  void RunDueActions();

  uint32_t step_ms_;
  uint32_t now_ = 0;
  int frame_ = 0;
  int budget_ = 100000;
  std::multimap<int, std::function<void(HeadlessWindow&)>> script_;
  std::deque<Event> queue_;
  uint8_t keys_[256] = {};
  MouseState mouse_;
  bool input_lost_ = false;
  int cursor_x_ = 0, cursor_y_ = 0;
  bool window_ = false;
  Menu* menu_ = nullptr;
  bool menu_attached_ = false;
  std::string title_;
  std::vector<DisplayMode> modes_;
  bool fullscreen_ = false;
  bool fullscreen_fails_ = false;
  int modal_passes_ = 0;
  CapturedCanvas canvas_;
};

}  // namespace plat
