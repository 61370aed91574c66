// The game message window's frame, side buttons and colouring.
#include "script/screens/game_message_window.h"

#include "app/frame_pump.h"
#include "app/settings.h"
#include "dib/dib_image.h"
#include "script/media/system_image.h"
#include "text/text_layer.h"
#include "widget/act.h"
#include "widget/canvas_view.h"
#include "widget/image_view.h"

// Adds five side buttons and a colourable frame to the message window. The constructor cuts the
// buttons from a column of the system picture, attaches them, works out their hit rectangles and
// leaves the window hidden. Other code reaches the window through GameWindow, which the
// constructor does not set but the destructor clears. ApplyMessageWindowColor repaints the
// background from the settings.
GameMessageWindow* GameWindow = nullptr;

namespace {
constexpr int32_t kSideX = 752;
constexpr int32_t kSideWidth = 48;
constexpr int32_t kSideHeight = 24;
constexpr int32_t kSideSourceTop = 288;
constexpr int32_t kSideTop = 40;
constexpr int32_t kWindowScreenTop = 400;
const Rect kFrameSource = {0, 40, 800, 240};
}  // namespace

GameMessageWindow::GameMessageWindow(int32_t width, int32_t height, int32_t margin_left, int32_t margin_right,
                                     int32_t margin_top, int32_t margin_bottom)
    : MessageWindow(width, height, margin_left, margin_right, margin_top, margin_bottom) {
  for (int32_t i = 0; i < kSideButtonCount; ++i) {
    Rect source = {kSideX, kSideSourceTop + kSideHeight * i, kSideX + kSideWidth, kSideSourceTop + kSideHeight * (i + 1)};
    buttons_[i] = new ImageView(SystemImage(), &source);
    AddChild(buttons_[i]);
    buttons_[i]->SetPosInt({kSideX, kSideTop + kSideHeight * i});
    SetSideOpacity(i, kSideIdleOpacity);
    // The views are placed within the window but the hits are in screen coordinates, hence the
    // window's top of 400. Button 2 is cut from y 336 to 360, sits at y 88 and is hit from y 488
    // to 512.
    int32_t top = kWindowScreenTop + kSideTop + kSideHeight * i;
    hits_[i] = {kSideX, top, kSideX + kSideWidth, top + kSideHeight};
  }
  Show(false);
}

GameMessageWindow::~GameMessageWindow() {
  // If another window has taken its place, that one stays registered.
  if (GameWindow == this) GameWindow = nullptr;
}

void GameMessageWindow::SetTextFont(int32_t size, int32_t spacing, const char* face) {
  Text().SetFont(size, spacing, face);
}

void GameMessageWindow::OpenAndWait() {
  OwnedAct task(StartOpen());
  // An effect that is finished from the start costs no frame.
  while (!task.Finished()) {
    UpdateAct(task.Get());
    PumpFrame();
  }
}

bool GameMessageWindow::Shown() const { return IsShown(); }

void GameMessageWindow::Show(bool shown) { SetFlags(kNodeShown, shown ? 1 : 0); }

void GameMessageWindow::SetSideOpacity(int32_t i, uint32_t opacity) {
  DrawParams params;
  params.flags = DRAW_SRCALPHA | DRAW_OPACITY;
  params.opacity = opacity;
  buttons_[i]->GetImageNode().SetDrawParams(&params, true);
}

uint32_t GameMessageWindow::SideOpacity(int32_t i) const { return buttons_[i]->GetImageNode().GetDrawParams().opacity; }

uint32_t MessageWindowMask(const Settings& settings) {
  const uint8_t* c = settings.BaseColor;  // red, green, blue, alpha
  // Red 0x20, green 0x40 and blue 0x80 give 0xFF204080. The fourth byte is left out here, as it
  // becomes the background's opacity instead.
  return 0xFF000000u | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
}

void ApplyMessageWindowColor(const Settings& settings) {
  if (!GameWindow) return;
  CanvasView& background = GameWindow->Background();
  DibImage& canvas = background.Canvas();
  // Without a system picture the background stays plain black.
  canvas.Fill(nullptr, 0xFF000000u);
  if (const DibImage* system = SystemImage()) {
    DrawParams mask;
    mask.flags = DRAW_CHANNELMASK;
    mask.channel_mask = MessageWindowMask(settings);
    canvas.BltAt(0, 0, system, &kFrameSource, &mask);
  }
  DrawParams params;
  params.flags = DRAW_SRCALPHA | DRAW_OPACITY;
  params.opacity = settings.BaseColor[3];
  background.GetCanvasNode().SetDrawParams(&params, true);
}
