// The game's message window: an 800 x 200 frame coloured by the text-window
// colour, the five side buttons at its right edge, and the text area inside
// its margins.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "app/rect.h"
#include "widget/node_view.h"

class CanvasView;
class ImageView;
struct Settings;

enum SideButton : int32_t {
  SIDE_BACKLOG = 0,
  SIDE_SKIP = 1,
  SIDE_AUTO = 2,
  SIDE_QUICKSAVE = 3,
  SIDE_QUICKLOAD = 4,
  kSideButtonCount = 5,
};

inline constexpr uint32_t kSideIdleOpacity = 128;
inline constexpr uint32_t kSideLitOpacity = 255;

// What the game prints through: the text layer of the window. Called before
// each character, the callback may throw to unwind the typing.
class MessageText {
 public:
  virtual ~MessageText() = default;
  virtual void Clear() = 0;
  virtual void SetFont(int32_t size, int32_t spacing, const char* face) = 0;
  // Character size and line pitch.
  virtual void GetFontSize(int32_t& size, int32_t& pitch) = 0;
  virtual uint32_t TextColor() = 0;
  // Types the text (delay ms per character, callback before each) or, with
  // delay 0 and no callback, prints it at once.
  virtual void Print(const char* text, uint32_t color, uint32_t delay, void (*callback)()) = 0;
};

// Makes the text area of a window (set by the layer that draws text); without
// one the window keeps no text.
using MessageTextFactory = std::function<std::unique_ptr<MessageText>(NodeView& window, const Rect& area)>;
void SetMessageTextFactory(MessageTextFactory factory);

class GameMessageWindow : public NodeView {
 public:
  GameMessageWindow(int32_t width, int32_t height, int32_t margin_left, int32_t margin_right, int32_t margin_top,
                    int32_t margin_bottom);
  ~GameMessageWindow() override;

  bool Shown() const;
  void Show(bool shown);
  MessageText* Text() const { return text_.get(); }
  CanvasView& Background() { return *background_; }
  ImageView* SideButton(int32_t i) const { return buttons_[i]; }
  const Rect& SideHit(int32_t i) const { return hits_[i]; }
  void SetSideOpacity(int32_t i, uint32_t opacity);
  uint32_t SideOpacity(int32_t i) const;

 private:
  CanvasView* background_ = nullptr;
  ImageView* buttons_[kSideButtonCount] = {};
  Rect hits_[kSideButtonCount] = {};
  std::unique_ptr<MessageText> text_;
};

// The run's window; null outside a run.
extern GameMessageWindow* GameWindow;

// Recolours the window's frame from BaseColor; nothing without a window.
void ApplyMessageWindowColor(const Settings& settings);
// The mask and opacity a colour gives the frame.
uint32_t MessageWindowMask(const Settings& settings);
