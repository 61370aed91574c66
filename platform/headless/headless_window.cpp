// Scripted events, virtual time and captured frames for tests.
#include "platform/headless/headless_window.h"

#include <utility>

#include "platform/clock.h"
#include "platform/modal_loop.h"
#include "platform/window_canvas.h"

namespace plat {

// Runs the program without a real window, driven by a script keyed on frame numbers. Construction
// installs the backend, clock and canvas, so the object must outlive their use. EndFrame and idle
// waits go through NextFrame, which closes the canvas frame, advances the virtual clock and runs
// the actions now due; these push events or change input state for the program to read.
HeadlessWindow::HeadlessWindow(uint32_t step_ms) : step_ms_(step_ms) {
  modes_ = {{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}};
  SetWindowBackend(this);
  SetClockSource([this] { return now_; });
  SetMainCanvas(&canvas_);
}

HeadlessWindow::~HeadlessWindow() {
  // Another backend installed since then is left in place.
  if (GetWindowBackend() == this) SetWindowBackend(nullptr);
  SetClockSource({});
  if (MainCanvas() == &canvas_) SetMainCanvas(nullptr);
}

void HeadlessWindow::At(int frame, std::function<void(HeadlessWindow&)> action) {
  // Actions for the same frame run in the order they were added.
  script_.emplace(frame, std::move(action));
}

void HeadlessWindow::EventAt(int frame, const Event& event) {
  At(frame, [event](HeadlessWindow& w) { w.PushEvent(event); });
}

void HeadlessWindow::KeyAt(int frame, uint8_t key_code, bool down) {
  At(frame, [=](HeadlessWindow& w) { w.SetKey(key_code, down); });
}

void HeadlessWindow::MouseButtonAt(int frame, int button, bool down) {
  At(frame, [=](HeadlessWindow& w) { w.SetMouseButton(button, down); });
}

void HeadlessWindow::CursorAt(int frame, int x, int y) {
  At(frame, [=](HeadlessWindow& w) { w.SetCursor(x, y); });
}

void HeadlessWindow::SetKey(uint8_t key_code, bool down) { keys_[key_code] = down ? 0x80 : 0; }

void HeadlessWindow::SetMouseButton(int button, bool down) {
  if (button >= 0 && button < 4) mouse_.buttons[button] = down ? 0x80 : 0;
}

void HeadlessWindow::AddMouseMotion(int dx, int dy, int wheel) {
  mouse_.dx += dx;
  mouse_.dy += dy;
  mouse_.wheel += wheel;
}

void HeadlessWindow::LoseInput() {
  for (uint8_t& k : keys_) k = 0;
  mouse_ = MouseState{};
  input_lost_ = true;
}

void HeadlessWindow::RunDueActions() {
  while (!script_.empty() && script_.begin()->first <= frame_) {
    // The action leaves the script before it runs, so it can safely schedule others; those already
    // due run in this same loop.
    auto action = std::move(script_.begin()->second);
    script_.erase(script_.begin());
    action(*this);
  }
}

void HeadlessWindow::NextFrame() {
  canvas_.EndFrame();
  // The budget is checked before time moves or actions run, so an endless wait ends in an
  // exception.
  if (++frame_ > budget_) throw FrameBudgetExceeded();
  now_ += step_ms_;
  RunDueActions();
}

bool HeadlessWindow::PollEvent(Event& out) {
  RunDueActions();
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  return true;
}

bool HeadlessWindow::WaitEvent(Event& out, uint32_t) {
  // The timeout is ignored: an empty queue costs exactly one frame, and the wait may still return
  // false.
  if (PollEvent(out)) return true;
  NextFrame();
  return PollEvent(out);
}

void HeadlessWindow::EndFrame() { NextFrame(); }

// Reading clears the flag, so each loss is reported once.
bool HeadlessWindow::InputLost() { return std::exchange(input_lost_, false); }

MouseState HeadlessWindow::ReadMouse() { return TakeMouseState(mouse_); }

bool HeadlessWindow::CursorClientPos(int& x, int& y) {
  if (!window_) return false;
  x = cursor_x_;
  y = cursor_y_;
  return true;
}

bool HeadlessWindow::CreateMainWindow(const std::string& title_cp932, Menu* menu) {
  window_ = true;
  title_ = title_cp932;
  menu_ = menu;
  menu_attached_ = menu != nullptr;
  return true;
}

bool HeadlessWindow::SetFullscreen(bool fullscreen) {
  if (fullscreen && fullscreen_fails_) return false;
  // A real mode switch counts as a picture change, so the next frame end presents even without a
  // blit.
  if (fullscreen != fullscreen_) canvas_.MarkChanged();
  fullscreen_ = fullscreen;
  return true;
}

void HeadlessWindow::RunModal(const std::function<bool()>& frame) {
  // Close requests are dropped, as the owner window is disabled; exposes repaint.
  for (;;) {
    Event event;
    while (PollEvent(event)) {
      if (event.kind == EventKind::Paint) RepaintAll();
    }
    ++modal_passes_;
    // The callback runs after the queue is drained, and ending here leaves the frame count and
    // clock where they are.
    if (!frame()) return;
    NextFrame();
  }
}

}  // namespace plat
