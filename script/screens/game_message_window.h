// The game's message window: the 800 x 200 message window at the bottom of
// the screen with its frame coloured by the text-window colour and the five
// side buttons at its right edge.
#pragma once
#include <cstdint>

#include "base/rect.h"
#include "text/message_window.h"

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

class GameMessageWindow : public MessageWindow {
 public:
  GameMessageWindow(int32_t width, int32_t height, int32_t margin_left, int32_t margin_right, int32_t margin_top,
                    int32_t margin_bottom);
  ~GameMessageWindow() override;

  void SetTextFont(int32_t size, int32_t spacing, const char* face);
  bool Shown() const;
  // At once, whatever the effect.
  using MessageWindow::Show;
  void Show(bool shown);
  // Through the window's open effect, pumping a frame after each step.
  void OpenAndWait();

  ImageView* SideButton(int32_t i) const { return buttons_[i]; }
  const Rect& SideHit(int32_t i) const { return hits_[i]; }
  void SetSideOpacity(int32_t i, uint32_t opacity);
  uint32_t SideOpacity(int32_t i) const;

 private:
  ImageView* buttons_[kSideButtonCount] = {};
  Rect hits_[kSideButtonCount] = {};
};

// The run's window; null outside a run.
extern GameMessageWindow* GameWindow;

// Recolours the window's frame from BaseColor; nothing without a window.
void ApplyMessageWindowColor(const Settings& settings);
// The mask a colour gives the frame.
uint32_t MessageWindowMask(const Settings& settings);
