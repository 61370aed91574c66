// The manual, the ending roll and the brand logo.
#include "script/screens/picture_sequences.h"

#include <cstdio>
#include <memory>

#include "app/frame_pump.h"
#include "base/exception_handle.h"
#include "script/screens/screen_views.h"

namespace {

constexpr int32_t kManualPages = 4;
constexpr int32_t kManualPrevious = 0, kManualNext = 1, kManualClose = 2;
constexpr ScreenButton kManualButtons[] = {
    {{0, 56, 50, 106}, {56, 56, 106, 106}, {561, 533}, {561, 533, 609, 581}},
    {{0, 0, 50, 50}, {56, 0, 106, 50}, {635, 533}, {635, 533, 683, 581}},
    {{0, 112, 50, 162}, {56, 112, 106, 162}, {709, 533}, {709, 533, 757, 581}},
};

constexpr int32_t kRollPictures = 8;
constexpr uint32_t kHoldMs = 5000;
constexpr int32_t kDecide = 1;  // WaitInput: a newly pressed click key ends the wait

bool g_manual_open = false;

// Opacities from..to by step (from > to when step is negative), ending exactly at to.
template <class Each>
void Fade(int32_t from, int32_t to, int32_t step, Each each) {
  for (int32_t o = from; step > 0 ? o < to : o > to; o += step) {
    if (!each(static_cast<uint32_t>(o))) return;
  }
  each(static_cast<uint32_t>(to));
}

}  // namespace

void ManualViewer() {
  if (g_manual_open) return;
  g_manual_open = true;
  struct Closed {
    ~Closed() { g_manual_open = false; }
  } closed;

  const std::unique_ptr<DibImage> parts = ScreenPicture("title/rm_parts");
  std::unique_ptr<DibImage> page_picture;
  ViewHolder<ImageView> background = AddScreenView(nullptr, nullptr, {0, 0});
  ScreenButtons buttons(parts.get(), kManualButtons);
  for (size_t i = 0; i < buttons.Count(); ++i) SetViewDraw(buttons.View(i), DRAW_SRCALPHA, 0);
  int32_t page = 0;
  for (;;) {
    char name[32];
    std::snprintf(name, sizeof name, "title/rm_base%d", page + 1);
    background->GetImageNode().SetImage(nullptr, nullptr);
    page_picture = ScreenPicture(name);
    background->GetImageNode().SetImage(page_picture.get(), nullptr);
    switch (buttons.Choose(true)) {
      case kManualPrevious:
        page = (page + kManualPages - 1) % kManualPages;
        break;
      case kManualNext:
        page = (page + 1) % kManualPages;
        break;
      case kManualClose:
      default:  // a right press closes too
        return;
    }
  }
}

void EndingRoll() {
  std::unique_ptr<DibImage> picture;
  ViewHolder<ImageView> view = AddScreenView(nullptr, nullptr, {0, 0});
  auto show = [&view](uint32_t opacity) {
    SetViewDraw(*view, DRAW_OPACITY, opacity);
    PumpFrame();
    return true;
  };
  for (int32_t i = 0; i < kRollPictures; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "ed%02d", i + 1);
    view->GetImageNode().SetImage(nullptr, nullptr);
    picture = ScreenPicture(name);
    view->GetImageNode().SetImage(picture.get(), nullptr);
    Fade(0, 255, 16, show);
    WaitInput(kHoldMs, kDecide);
    Fade(255, 0, -16, show);
  }
}

void BrandLogo() {
  try {
    const std::unique_ptr<DibImage> picture = ScreenPicture("brand");
    ViewHolder<ImageView> view = AddScreenView(picture.get(), nullptr, {0, 0});
    // One frame per step; a newly pressed left button puts the fade's end at
    // once, on its last step too.
    auto fade = [&view](int32_t from, int32_t to, int32_t step) {
      Fade(from, to, step, [&](uint32_t opacity) {
        SetViewDraw(*view, DRAW_OPACITY, opacity);
        PumpFrame();
        if (!(InputPressed & kButtonMouseLeft)) return true;
        SetViewDraw(*view, DRAW_OPACITY, static_cast<uint32_t>(to));
        PumpFrame();  // the press that ended the fade does not also end the hold
        return false;
      });
    };
    fade(0, 255, 4);
    WaitInput(kHoldMs, kDecide);
    fade(255, 0, -4);
  } catch (const ScriptException&) {
    // Start-up goes on with the first game run.
  }
}
