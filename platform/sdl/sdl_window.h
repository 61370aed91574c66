// The SDL window backend: the main window with its ImGui menu bar, the game
// picture as a streaming texture (scaled and letterboxed in desktop full
// screen), events, key and mouse state, modal loops and message boxes.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_dialog_ui.h"
#include "platform/window_backend.h"

namespace plat::sdl {

class SdlWindow : public WindowBackend {
 public:
  // Starts SDL video and installs itself as window backend, main canvas and
  // message box. Started() is false when video could not start.
  SdlWindow();
  ~SdlWindow() override;
  bool Started() const { return started_; }

  bool PollEvent(Event& out) override;
  bool WaitEvent(Event& out, uint32_t ms) override;
  void EndFrame() override;
  void PushEvent(const Event& event) override { queue_.push_back(event); }
  const uint8_t* KeyState() override { return keys_; }
  bool InputLost() override;
  MouseState ReadMouse() override;
  bool CursorClientPos(int& x, int& y) override;
  bool CreateMainWindow(const std::string& title_cp932, Menu* menu) override;
  void DestroyMainWindow() override;
  bool MainWindowExists() override { return window_ != nullptr; }
  void SetMenuAttached(bool attached) override;
  bool MenuAttached() override { return window_ && menu_attached_; }
  std::vector<DisplayMode> DisplayModes() override;
  bool SetFullscreen(bool fullscreen) override;
  bool IsFullscreen() override { return fullscreen_; }
  void RunModal(const std::function<bool()>& frame) override;

  // Pushes a real SDL key event for a keyboard code (end-to-end tests).
  void PushKeyboardCode(uint8_t key_code, bool down);
  // Pushes a real SDL mouse motion and, with button 0 or 1, a press and a
  // release there (window coordinates; end-to-end tests).
  void PushMouse(int x, int y, int button);
  // Presents the next frame, changed or not, and keeps its pixels
  // (0xAARRGGBB, window size).
  void CaptureNextFrame() { capture_ = true; }
  const std::vector<uint32_t>& CapturedPixels() const { return captured_; }
  int CapturedWidth() const { return captured_w_; }
  int MenuBarHeight() const { return bar_height_; }
  // Runs at the start of every pass of a nested loop (dialogs, message boxes,
  // the open menu), so that a test can act inside them.
  void SetPassHook(std::function<void()> hook) { pass_hook_ = std::move(hook); }
  // Where the last drawn menu showed an item (its command id) or a title of
  // the bar (-1 for the first, -2 for the second...); null when not drawn.
  const SDL_Rect* MenuRect(int key) const;
  const SdlDialogUi& Dialogs() const { return dialog_ui_; }
  // Frames presented since the window was created.
  int Presents() const { return presents_; }

 private:
  void Translate(const SDL_Event& e, bool in_modal);
  bool NextSdlEvent(SDL_Event& e);
  void DrainSdl(bool in_modal);
  void NewBatch();
  // Starts a pass of a nested loop: waits up to one tick for an event.
  void WaitSdl();
  void BeginUi();
  // Ends a UI frame: renders and presents the picture and the UI when anything
  // visible changed since the last present or a modal loop runs, then waits
  // for the display tick.
  void Present();
  // Uploads the changed runs, draws the picture and the UI and presents.
  void Render();
  void WaitForTick();
  // Draws the menu bar (disabled inside modal loops); returns a chosen command.
  int32_t DrawMenuBar(bool disabled);
  void RunMenuLoop();
  SDL_Rect PictureRect() const;
  bool ClientFromWindow(int wx, int wy, int& cx, int& cy) const;
  bool OverMenuBar(int wy) const;
  void ResizeForMenu();
  void RecreateTexture();
  BoxResult ShowBox(const MessageBoxRequest& request);

  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool ui_ = false;   // ImGui context and backends are up
  bool ui_frame_open_ = false;
  uint64_t last_tick_ = 0;
  uint64_t presented_ui_ = 0;   // hash of the UI draw data last presented
  bool window_changed_ = true;  // exposed, resized or switched since then
  int presents_ = 0;
  int bar_height_ = 22;
  std::deque<Event> queue_;
  std::deque<SDL_Event> deferred_;  // SDL events kept for the next batch
  bool batch_pressed_ = false;
  bool batch_ended_ = false;
  uint8_t keys_[256] = {};
  MouseState mouse_;
  bool input_lost_ = false;
  int mouse_wx_ = -1, mouse_wy_ = -1;
  Menu* menu_ = nullptr;
  bool menu_attached_ = false;
  bool fullscreen_ = false;
  int saved_x_ = 0, saved_y_ = 0;
  int modal_depth_ = 0;
  std::function<void()> pass_hook_;
  std::map<int, SDL_Rect> menu_rects_;
  bool capture_ = false;
  std::vector<uint32_t> captured_;
  int captured_w_ = 0;
  SdlCanvas canvas_;
  SdlDialogUi dialog_ui_{&renderer_};
};

}  // namespace plat::sdl
