// Views, looks and the pointer loop of the title and extras screens.
#include "script/screens/screen_views.h"

#include "app/frame_pump.h"
#include "archive/archive.h"
#include "script/media/load_image.h"
#include "widget/hover_tracker.h"
#include "widget/main_window_view.h"
#include "widget/tree_hooks.h"

// Creates image views under the main window view and runs the blocking pointer loop that the title
// screens wait in. A ScreenButtons object gives every button one view and one hit rectangle at the
// same index, so the index that comes out of the loop also names the button to relight. The loop
// itself knows rectangles alone; what lighting and pressing mean comes in as callbacks.
std::unique_ptr<DibImage> ScreenPicture(const char* name) { return LoadImage(ScriptArchive, name, false, false); }

ViewHolder<ImageView> AddScreenView(const DibImage* image, const Rect* source, Point pos) {
  ViewHolder<ImageView> view(new ImageView(image, source));
  view->SetPosInt(pos);
  MainView()->AddChild(view.Get());
  return view;
}

void SetViewDraw(ImageView& view, DrawFlags flags, uint32_t opacity) {
  DrawParams params;
  params.flags = flags;
  params.opacity = opacity;
  view.GetImageNode().SetDrawParams(&params, true);
}

void SetViewPlain(ImageView& view) { view.GetImageNode().SetDrawParams(nullptr, true); }

void ShowView(ImageView& view, bool shown) {
  if (shown)
    view.Show();
  else
    view.Hide();
}

int32_t ChooseByPointer(std::span<const Rect> hits, bool right_leaves,
                        const std::function<void(int32_t index, bool lit)>& light,
                        const std::function<bool(int32_t index)>& press) {
  HoverTracker hover;
  for (;;) {
    PumpFrame();
    const int32_t hit = hover.Update(hits.data(), static_cast<int32_t>(hits.size()), MouseX, MouseY, nullptr);
    if (hover.changed) {
      // A negative index means no hit, so moving from button 2 to empty space calls light(2,
      // false) and nothing else.
      if (hover.previous >= 0) light(hover.previous, false);
      if (hit >= 0) light(hit, true);
    }
    // The right button is tested first and wins when both go down in the same frame.
    if (right_leaves && (InputPressed & kButtonMouseRight)) return kRightPressed;
    if (hit >= 0 && (InputPressed & kButtonMouseLeft) && (!press || press(hit))) return hit;
  }
}

// The sheet is kept as a bare pointer that Light uses again, so it must outlive this object.
ScreenButtons::ScreenButtons(const DibImage* sheet, std::span<const ScreenButton> buttons)
    : sheet_(sheet), buttons_(buttons.begin(), buttons.end()) {
  for (const ScreenButton& b : buttons_) {
    hits_.push_back(b.hit);
    views_.push_back(AddScreenView(sheet, &b.normal, b.pos));
  }
}

void ScreenButtons::Light(int32_t index, bool lit) {
  const ScreenButton& b = buttons_[static_cast<size_t>(index)];
  views_[static_cast<size_t>(index)]->GetImageNode().SetImage(sheet_, lit ? &b.highlight : &b.normal);
}

int32_t ScreenButtons::Choose(bool right_leaves) {
  // A press leaves its button lit, and the new loop's HoverTracker knows nothing of that, so the
  // looks are reset here.
  for (size_t i = 0; i < views_.size(); ++i) Light(static_cast<int32_t>(i), false);
  return ChooseByPointer(hits_, right_leaves, [this](int32_t i, bool lit) { Light(i, lit); });
}

void ScreenButtons::Show(bool shown) {
  for (ViewHolder<ImageView>& view : views_) ShowView(*view, shown);
}
