// SDL window, renderer, event translation, pacing and full screen.
#include "platform/sdl/sdl_window.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <utility>

#include "platform/debug_out.h"
#include "platform/message_box.h"
#include "platform/modal_loop.h"
#include "platform/sdl/sdl_font.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/start_window.h"
#include "platform/text_encoding.h"

namespace plat::sdl {
namespace {
// Runs the game's window: SDL input becomes queued events and key and mouse state, and the canvas
// and ImGui are drawn over each other. Input goes from NextSdlEvent through DrainSdl to Translate,
// which fills queue_ for PollEvent. EndFrame, WaitEvent and the nested loops each open a UI frame
// with BeginUi, draw the menu bar and close it with Present, which skips rendering when nothing
// changed. Each of these passes must also call NewBatch, or DrainSdl stays stopped after it has
// held back a release.
constexpr uint64_t kTickNs = 1000000000ull / 60;  // the limiter's display tick
constexpr float kUiFontSize = 16.0f;

uint64_t NowNs() { return SDL_GetPerformanceCounter() * 1000000000ull / SDL_GetPerformanceFrequency(); }

void HashBytes(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;  // FNV-1a
}

// Everything the UI draws comes from its draw data and the font atlas, which
// does not change: equal draw data draws an equal UI.
uint64_t HashDrawData(const ImDrawData& data) {
  uint64_t hash = 0xCBF29CE484222325ull;
  HashBytes(hash, &data.DisplayPos, sizeof data.DisplayPos);
  HashBytes(hash, &data.DisplaySize, sizeof data.DisplaySize);
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    HashBytes(hash, list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.size_in_bytes()));
    HashBytes(hash, list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.size_in_bytes()));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // The fields go in one by one, as the whole struct could bring in bytes, such as padding,
      // that do not affect the picture.
      HashBytes(hash, &cmd.ClipRect, sizeof cmd.ClipRect);
      HashBytes(hash, &cmd.TextureId, sizeof cmd.TextureId);
      HashBytes(hash, &cmd.VtxOffset, sizeof cmd.VtxOffset);
      HashBytes(hash, &cmd.IdxOffset, sizeof cmd.IdxOffset);
      HashBytes(hash, &cmd.ElemCount, sizeof cmd.ElemCount);
    }
  }
  return hash;
}

int ButtonIndex(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // All further buttons share the last slot.
    default: return 3;
  }
}

// Keys whose press is also a typed character, as the host's keyboard sends them.
bool KeyTypesCharacter(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_BACKSPACE || key == SDLK_ESCAPE || key == SDLK_TAB;
}
}  // namespace

SdlWindow::SdlWindow() {
  // Our own handlers turn SIGINT, SIGTERM and SIGHUP into an orderly quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // On failure started_ stays false: nothing is installed, CreateMainWindow refuses and the
  // destructor has nothing to undo.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    DebugOut(std::string("SDL video: ") + SDL_GetError() + "\n");
    return;
  }
  started_ = true;
  SetWindowBackend(this);
  SetMainCanvas(&canvas_);
  SetMessageBoxHandler([this](const MessageBoxRequest& r) { return ShowBox(r); });
  SetDialogUi(&dialog_ui_);
}

SdlWindow::~SdlWindow() {
  if (!started_) return;
  // The window, renderer and textures must go while SDL video is still running.
  DestroyMainWindow();
  SetMessageBoxHandler({});
  SetDialogUi(nullptr);
  // Canvas and backend are cleared only if they are still this object's, so a replacement set
  // meanwhile stays.
  if (MainCanvas() == &canvas_) SetMainCanvas(nullptr);
  if (GetWindowBackend() == this) SetWindowBackend(nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::CreateMainWindow(const std::string& title_cp932, Menu* menu) {
  if (!started_ || window_) return false;
  menu_ = menu;
  menu_attached_ = menu != nullptr;

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Keeps ImGui from reading or writing its settings file.
  io.IniFilename = nullptr;
  std::string font = JapaneseUiFontPath();
  if (font.empty() || !io.Fonts->AddFontFromFileTTF(font.c_str(), kUiFontSize, nullptr,
                                                     UiGlyphRanges())) {
    DebugOut("no Japanese UI font found; menu texts will not show\n");
    io.Fonts->AddFontDefault();
  }
  dialog_ui_.AddFonts(font, kUiFontSize);
  ImGui::StyleColorsLight();
  // The height of ImGui's bar, rounded: 16 plus twice the default padding of 3 gives 22. The
  // window size, the picture's place and OverMenuBar all rest on it.
  bar_height_ = static_cast<int>(kUiFontSize + ImGui::GetStyle().FramePadding.y * 2 + 0.5f);

  int height = kClientHeight + (menu_attached_ ? bar_height_ : 0);
  window_ = SDL_CreateWindow(Cp932ToUtf8(title_cp932).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kClientWidth, height, SDL_WINDOW_SHOWN);
  if (window_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one still shows the game.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!window_ || !renderer_) {
    // Logged before the cleanup, whose own SDL calls could replace the error text.
    DebugOut(std::string("SDL window: ") + SDL_GetError() + "\n");
    DestroyMainWindow();
    return false;
  }
  RecreateTexture();
  ImGui_ImplSDL2_InitForSDLRenderer(window_);
  ImGui_ImplSDLRenderer_Init(renderer_);
  ui_ = true;
  return true;
}

// Also cleans up after a half-finished CreateMainWindow, hence the check on each part. The
// backends shut down while the ImGui context and the renderer still exist, and textures go before
// the renderer that owns them. Clearing the pointers lets a second call pass without harm.
void SdlWindow::DestroyMainWindow() {
  if (ui_frame_open_) {
    ImGui::EndFrame();
    ui_frame_open_ = false;
  }
  if (ui_) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ui_ = false;
  }
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
  dialog_ui_.DropTextures();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  menu_ = nullptr;
  fullscreen_ = false;
}

void SdlWindow::RecreateTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kClientWidth,
                               kClientHeight);
  // Copies the picture as it is, whatever its alpha bytes hold.
  if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  // A new texture has no defined content, so the next upload must write the whole picture and not
  // just the changed parts.
  canvas_.MarkAllDirty();
}

SDL_Rect SdlWindow::PictureRect() const {
  if (!fullscreen_) return {0, menu_attached_ ? bar_height_ : 0, kClientWidth, kClientHeight};
  int w = kClientWidth, h = kClientHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Scale to fit, keeping the 4:3 picture: bars left and right or above and below.
  int pw = w, ph = w * kClientHeight / kClientWidth;
  // On a 1920x1080 display the full width would need 1440 rows, so the height decides: the picture
  // becomes 1440x1080 with bars of 240 at left and right.
  if (ph > h) {
    ph = h;
    pw = h * kClientWidth / kClientHeight;
  }
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// Undoes the offset and scaling of PictureRect. The result may lie outside the client area, as on
// the bars in full screen; false means only that the picture has no size.
bool SdlWindow::ClientFromWindow(int wx, int wy, int& cx, int& cy) const {
  SDL_Rect r = PictureRect();
  if (r.w <= 0 || r.h <= 0) return false;
  auto scale = [](int v, int from, int to) {
    int64_t d = static_cast<int64_t>(v) * to;
    // Rounds down below zero too. From 1440 to 640, v = -1 gives d = -640 and (-640 - 1439) / 1440
    // = -1; plain division would give 0, a point inside the picture.
    return static_cast<int>(d >= 0 ? d / from : (d - from + 1) / from);
  };
  cx = scale(wx - r.x, r.w, kClientWidth);
  cy = scale(wy - r.y, r.h, kClientHeight);
  return true;
}

bool SdlWindow::OverMenuBar(int wy) const {
  // A negative wy marks a pointer outside the window.
  if (!menu_attached_ || wy < 0) return false;
  // In full screen a band above the picture (a display taller than 4:3) counts
  // as the bar's, as the non-client menu does in a window: moving there keeps
  // the overlay instead of hiding it and showing it again at every step.
  int bottom = fullscreen_ ? std::max(bar_height_, PictureRect().y) : bar_height_;
  return wy < bottom;
}

void SdlWindow::Translate(const SDL_Event& e, bool in_modal) {
  // ImGui gets each event first, modal or not, since menus and dialogs live on the input that the
  // game is denied below.
  if (ui_) ImGui_ImplSDL2_ProcessEvent(&e);
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (!in_modal) queue_.push_back({EventKind::Close});
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          window_changed_ = true;
          // Queued events are not handed out by the modal loop itself, so a Paint would wait until
          // it ended.
          if (in_modal) {
            RepaintAll();
          } else {
            queue_.push_back({EventKind::Paint});
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          window_changed_ = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          // CursorClientPos and BeginUi read -1 as no pointer in the window.
          mouse_wx_ = mouse_wy_ = -1;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          queue_.push_back({EventKind::ActivateApp, 1});
          queue_.push_back({EventKind::Activate, 1});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Releases made while another window has the focus never arrive here, so held keys and
          // buttons would stay down. input_lost_ keeps the loss on record until InputLost reads
          // it.
          std::fill(std::begin(keys_), std::end(keys_), 0);
          mouse_ = MouseState{};
          input_lost_ = true;
          queue_.push_back({EventKind::Activate, 0});
          queue_.push_back({EventKind::ActivateApp, 0});
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      // A key pressed in a menu, dialog or box is theirs: the game does not
      // see it held afterwards (the Escape that closed the menu is no cancel).
      if (in_modal) break;
      if (uint8_t code = KeyCodeFromScancode(e.key.keysym.scancode)) keys_[code] = 0x80;
      int32_t mods = ModifiersFromSdl(e.key.keysym.mod);
      int32_t vk = VirtualKeyFromKeycode(e.key.keysym.sym);
      // Auto-repeat sends no further KeyDown, but the characters below do repeat, so a held
      // Backspace keeps deleting.
      if (vk && !e.key.repeat) queue_.push_back({EventKind::KeyDown, vk, mods});
      // SDL sends no text input for these keys, so their Char is made here; the keypad's Enter
      // arrives as Return.
      if (KeyTypesCharacter(e.key.keysym.sym) && (mods & (kModAlt | kModCtrl)) == 0) {
        queue_.push_back({EventKind::Char, e.key.keysym.sym == SDLK_KP_ENTER ? SDLK_RETURN : e.key.keysym.sym});
      }
      break;
    }
    case SDL_KEYUP:
      // Applied in modal loops too: a key held when a menu opened and let go inside it must not
      // stay down.
      if (uint8_t code = KeyCodeFromScancode(e.key.keysym.scancode)) keys_[code] = 0;
      break;
    case SDL_TEXTINPUT:
      if (!in_modal) queue_.push_back({EventKind::Char, static_cast<unsigned char>(e.text.text[0])});
      break;
    case SDL_MOUSEMOTION: {
      // Adds up, so that several motions between two reads all count.
      mouse_.dx += e.motion.xrel;
      mouse_.dy += e.motion.yrel;
      mouse_wx_ = e.motion.x;
      mouse_wy_ = e.motion.y;
      int cx = 0, cy = 0;
      if (!in_modal && !OverMenuBar(e.motion.y) && ClientFromWindow(e.motion.x, e.motion.y, cx, cy)) {
        queue_.push_back({EventKind::MouseMove, cx, cy});
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      mouse_wx_ = e.button.x;
      mouse_wy_ = e.button.y;
      // A press on the menu bar or a popup belongs to the menu, not the game.
      if (!in_modal && !OverMenuBar(e.button.y) && !(ui_ && ImGui::GetIO().WantCaptureMouse)) {
        mouse_.buttons[ButtonIndex(e.button.button)] = 0x80;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // Unlike the press, taken anywhere, so a button pressed on the picture and let go over the
      // menu does not stick.
      mouse_.buttons[ButtonIndex(e.button.button)] = 0;
      break;
    case SDL_MOUSEWHEEL:
      mouse_.wheel += e.wheel.y * 120;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // A reset can lose the texture's content; the new one is filled in full at the next render.
      if (renderer_) RecreateTexture();
      queue_.push_back({EventKind::Paint});
      break;
    default:
      break;
  }
}

bool SdlWindow::NextSdlEvent(SDL_Event& e) {
  // Events held back are older than those still in SDL's queue, so they go first.
  if (deferred_.empty()) return SDL_PollEvent(&e) != 0;
  e = deferred_.front();
  deferred_.pop_front();
  return true;
}

void SdlWindow::DrainSdl(bool in_modal) {
  // A release that follows a press of the same batch waits for the next frame,
  // so that both the key table and ImGui see the press for one frame.
  SDL_Event e;
  while (!batch_ended_ && NextSdlEvent(e)) {
    bool release = e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP;
    if (release && batch_pressed_) {
      // To the front, because the release may itself have come from deferred_ and must stay ahead
      // of the events after it.
      deferred_.push_front(e);
      // Stops further calls in this batch as well. After NewBatch no press is on record, so the
      // release passes.
      batch_ended_ = true;
      break;
    }
    if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN) batch_pressed_ = true;
    Translate(e, in_modal);
  }
}

void SdlWindow::NewBatch() { batch_pressed_ = batch_ended_ = false; }

bool SdlWindow::PollEvent(Event& out) {
  DrainSdl(false);
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  return true;
}

// Gives false on a timeout, and also when the event that ended the wait yields nothing for the
// game.
bool SdlWindow::WaitEvent(Event& out, uint32_t ms) {
  NewBatch();
  // An inactive game ends no frames, so a repaint after an expose is shown here.
  if (window_ && (canvas_.Dirty() || window_changed_)) {
    BeginUi();
    // Disabled, the bar cannot choose a command, so the result is dropped.
    DrawMenuBar(true);
    Present();
  }
  // Sleeps only when nothing is pending. The event goes through deferred_ so that DrainSdl applies
  // its batch rule to it.
  if (queue_.empty() && deferred_.empty()) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) deferred_.push_back(e);
  }
  return PollEvent(out);
}

// Reading clears the flag, so each loss is reported once.
bool SdlWindow::InputLost() { return std::exchange(input_lost_, false); }

MouseState SdlWindow::ReadMouse() { return TakeMouseState(mouse_); }

bool SdlWindow::CursorClientPos(int& x, int& y) {
  if (!window_) return false;
  if (mouse_wx_ < 0 || OverMenuBar(mouse_wy_)) {
    x = y = -1;  // outside the client area
    return true;
  }
  return ClientFromWindow(mouse_wx_, mouse_wy_, x, y);
}

void SdlWindow::ResizeForMenu() {
  // In full screen the size is left alone; SetFullscreen calls this on the way back, which catches
  // up with a menu attached or detached meanwhile.
  if (window_ && !fullscreen_) SDL_SetWindowSize(window_, kClientWidth, kClientHeight + (menu_attached_ ? bar_height_ : 0));
}

void SdlWindow::SetMenuAttached(bool attached) {
  if (!menu_) attached = false;
  if (attached == menu_attached_) return;
  menu_attached_ = attached;
  window_changed_ = true;
  ResizeForMenu();
}

std::vector<DisplayMode> SdlWindow::DisplayModes() {
  std::vector<DisplayMode> modes;
  // Negative on failure, which leaves the loop unentered and the list empty.
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    modes.push_back({m.w, m.h, static_cast<int32_t>(SDL_BYTESPERPIXEL(m.format) * 8), m.refresh_rate});
  }
  return modes;
}

bool SdlWindow::SetFullscreen(bool fullscreen) {
  if (!window_) return false;
  if (fullscreen == fullscreen_) return true;
  // Read before the switch, while the window still has its own position to return to.
  if (fullscreen) SDL_GetWindowPosition(window_, &saved_x_, &saved_y_);
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    DebugOut(std::string("full screen: ") + SDL_GetError() + "\n");
    // fullscreen_ keeps its old value, so the layout still fits the window.
    return false;
  }
  fullscreen_ = fullscreen;
  if (!fullscreen) {
    ResizeForMenu();
    SDL_SetWindowPosition(window_, saved_x_, saved_y_);
  }
  canvas_.MarkAllDirty();
  window_changed_ = true;
  return true;
}

void SdlWindow::BeginUi() {
  // With its texture gone, the renderer's NewFrame builds a new one that holds the added fonts.
  if (dialog_ui_.AddWantedFonts()) ImGui_ImplSDLRenderer_DestroyFontsTexture();
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The pointer as the window's own events put it, also for pushed events.
  ImGui::GetIO().MousePos = mouse_wx_ >= 0 ? ImVec2(static_cast<float>(mouse_wx_), static_cast<float>(mouse_wy_))
                                           : ImVec2(-FLT_MAX, -FLT_MAX);
  // Comes after MousePos is set, because ImGui works out hovering from it here.
  ImGui::NewFrame();
  ui_frame_open_ = true;
}

void SdlWindow::Present() {
  ImGui::Render();
  ui_frame_open_ = false;
  // Dialogs of a modal loop may show pictures whose textures change under the
  // same draw data, so each of its passes presents.
  const uint64_t ui = HashDrawData(*ImGui::GetDrawData());
  // The hash covers only the UI, so a changed canvas, a changed window and a requested capture are
  // asked for separately.
  if (canvas_.Dirty() || ui != presented_ui_ || window_changed_ || capture_ || modal_depth_ > 0) {
    presented_ui_ = ui;
    window_changed_ = false;
    Render();
  }
  WaitForTick();
}

void SdlWindow::Render() {
  canvas_.Upload(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect picture = PictureRect();
  SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  // The pixels are read before presenting, after which the back buffer's content is no longer
  // defined.
  if (capture_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    captured_.assign(static_cast<size_t>(w) * h, 0);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, captured_.data(), w * 4);
    captured_w_ = w;
    capture_ = false;
  }
  SDL_RenderPresent(renderer_);
  ++presents_;
}

void SdlWindow::WaitForTick() {
  // A renderer may claim vsync and not wait (offscreen, some drivers), and a
  // frame without changes presents nothing, so the 60 Hz limiter always runs;
  // after a real vsync wait it has nothing left to do.
  uint64_t now = NowNs();
  if (now - last_tick_ < kTickNs) {
    // Rounded down to whole milliseconds: 10 ms into a tick of 16,666,666 ns, 6,666,666 ns remain
    // and the delay is 6 ms.
    SDL_Delay(static_cast<uint32_t>((kTickNs - (now - last_tick_)) / 1000000ull));
    now = NowNs();
  }
  last_tick_ = now;
}

void SdlWindow::EndFrame() {
  NewBatch();
  if (!window_) return;
  BeginUi();
  int32_t chosen = DrawMenuBar(false);
  // Asked while the UI frame is still open, before Present ends it.
  bool menu_open = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  Present();
  // A popup left open hands over to the menu loop, which queues its own command; a command chosen
  // in this frame is queued here.
  if (menu_open && chosen == 0) RunMenuLoop();
  else if (chosen) queue_.push_back({EventKind::Command, chosen});
}

// Calls frame once per pass, inside an open UI frame, until it returns false; that last pass is
// still presented. Without a window frame is never called.
void SdlWindow::RunModal(const std::function<bool()>& frame) {
  if (!window_) return;
  if (ui_frame_open_) {
    // One UI frame at a time: a loop opened from inside another's frame would
    // tear both down, so it is refused.
    DebugOut("modal loop refused inside a UI frame\n");
    return;
  }
  ++modal_depth_;
  bool going = true;
  while (going) {
    WaitSdl();
    DrainSdl(true);
    BeginUi();
    DrawMenuBar(true);
    try {
      going = frame();
    } catch (...) {
      // Closes the UI frame and restores the depth before the exception leaves; otherwise
      // ui_frame_open_ would make the next RunModal refuse.
      ImGui::EndFrame();
      ui_frame_open_ = false;
      --modal_depth_;
      throw;
    }
    Present();
  }
  --modal_depth_;
}

void SdlWindow::WaitSdl() {
  // Runs before the wait, so that input pushed by the hook is met in this same pass.
  if (pass_hook_) pass_hook_();
  NewBatch();
  SDL_Event e;
  if (deferred_.empty() && SDL_WaitEventTimeout(&e, 16)) deferred_.push_back(e);
}

void SdlWindow::PushMouse(int x, int y, int button) {
  uint32_t id = window_ ? SDL_GetWindowID(window_) : 0;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = x;
  e.motion.y = y;
  // An unknown position of -1 counts as 0: moving to 130 gives 130 from there, and 30 from 100.
  e.motion.xrel = x - std::max(mouse_wx_, 0);
  e.motion.yrel = y - std::max(mouse_wy_, 0);
  SDL_PushEvent(&e);
  if (button < 0) return;
  // Both are pushed at once; DrainSdl holds the release back, so the press still lasts a frame.
  for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event b{};
    b.type = type;
    b.button.windowID = id;
    b.button.button = button == 0 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = x;
    b.button.y = y;
    SDL_PushEvent(&b);
  }
}

void SdlWindow::PushKeyboardCode(uint8_t key_code, bool down) {
  // The mapping only runs from scancode to code, so the first scancode that yields key_code is
  // searched for. If none does, nothing is pushed.
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    SDL_Scancode scancode = static_cast<SDL_Scancode>(s);
    if (KeyCodeFromScancode(scancode) != key_code) continue;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    if (window_) e.key.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
    return;
  }
}

// Returns an object even when video did not start; it has then not installed itself as backend.
std::unique_ptr<WindowBackend> StartSdlWindow() { return std::make_unique<SdlWindow>(); }

}  // namespace plat::sdl
