// The image views of the title and extras screens on the main window view,
// their looks and opacity, and the pointer loop that picks one of their hits.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/rect.h"
#include "dib/dib_image.h"
#include "script/screens/view_holder.h"
#include "widget/image_view.h"

// A button cut from a sheet: its two looks, its place and where it is hit.
struct ScreenButton {
  Rect normal;
  Rect highlight;
  Point pos;
  Rect hit;
};

inline constexpr Rect kFullScreenRect{0, 0, 800, 600};

// A picture of the script archive; a missing one is the "file not found" record.
std::unique_ptr<DibImage> ScreenPicture(const char* name);

// A view of the picture's source (all of it when null) at pos on the main window view.
ViewHolder<ImageView> AddScreenView(const DibImage* image, const Rect* source, Point pos);
// The draw parameters of a view: one flag set at an opacity, or a plain copy.
void SetViewDraw(ImageView& view, DrawFlags flags, uint32_t opacity);
void SetViewPlain(ImageView& view);
void ShowView(ImageView& view, bool shown);

// What the pointer loop ends with besides a hit index.
inline constexpr int32_t kRightPressed = -2;

// Frame by frame: PumpFrame, the hover over the hits, light(previous, false)
// and light(current, true) when it moves. A newly pressed left button over a
// hit asks press(index), which may act on it: true (or no press function)
// ends the loop with that index. A newly pressed right button ends it with
// kRightPressed when right_leaves.
int32_t ChooseByPointer(std::span<const Rect> hits, bool right_leaves,
                        const std::function<void(int32_t index, bool lit)>& light,
                        const std::function<bool(int32_t index)>& press = {});

// A row of buttons cut from one sheet, added in order.
class ScreenButtons {
 public:
  ScreenButtons(const DibImage* sheet, std::span<const ScreenButton> buttons);
  // All buttons in their normal look, then the pointer loop over their hits.
  int32_t Choose(bool right_leaves);
  void Light(int32_t index, bool lit);
  void Show(bool shown);
  ImageView& View(size_t index) { return *views_[index]; }
  size_t Count() const { return views_.size(); }

 private:
  const DibImage* sheet_;
  std::vector<ScreenButton> buttons_;
  std::vector<Rect> hits_;
  std::vector<ViewHolder<ImageView>> views_;
};
