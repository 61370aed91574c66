// The thumbnail page of the gallery and the scene replay.
#include "script/screens/thumbnail_page.h"

namespace {
// Shows a page of thumbnails and waits for one to be chosen, with hit 0 for the back button and
// hit k + 1 for position k. The constructor makes the views without pictures; SetPictures must
// fill them before Choose, because Light draws from the sheet stored there. The places, lock
// states and thumbnail views share one index.
constexpr ScreenButton kBackButton{{696, 608, 744, 656}, {744, 608, 792, 656}, {721, 536}, {721, 536, 769, 584}};
constexpr int32_t kThumbWidth = 140, kThumbHeight = 105, kRowPitch = 112, kHighlightX = 144;

// Row k of the sheet, with the lit look to the right of the normal one: Thumb(2, true) is {144,
// 224, 284, 329}.
Rect Thumb(int32_t k, bool lit) {
  const int32_t x = lit ? kHighlightX : 0;
  return {x, kRowPitch * k, x + kThumbWidth, kRowPitch * k + kThumbHeight};
}
std::vector<ViewHolder<ImageView>> EmptyViewsAt(std::span<const Point> places) {
  std::vector<ViewHolder<ImageView>> views;
  for (const Point& at : places) views.push_back(AddScreenView(nullptr, nullptr, at));
  return views;
}
}  // namespace

ThumbnailPage::ThumbnailPage(std::span<const Point> places, const Rect& locked_tile, const DibImage* back_sheet)
    : places_(places.begin(), places.end()),
      locked_tile_(locked_tile),
      unlocked_(places.size()),
      background_(AddScreenView(nullptr, nullptr, {0, 0})),
      thumbs_(EmptyViewsAt(places)),
      back_(back_sheet, {&kBackButton, 1}) {
  hits_.push_back(kBackButton.hit);
  for (const Point& at : places_) hits_.push_back({at.x, at.y, at.x + kThumbWidth, at.y + kThumbHeight});
}

void ThumbnailPage::SetPictures(const DibImage* page, const DibImage* sheet, std::vector<bool> unlocked) {
  sheet_ = sheet;
  unlocked_ = std::move(unlocked);
  // A list shorter than the page is filled up with false, which locks the remaining positions; a
  // longer one is cut.
  unlocked_.resize(places_.size());
  background_->GetImageNode().SetImage(page, &kFullScreenRect);
  for (size_t k = 0; k < thumbs_.size(); ++k) {
    const Rect normal = Thumb(static_cast<int32_t>(k), false);
    thumbs_[k]->GetImageNode().SetImage(sheet, unlocked_[k] ? &normal : &locked_tile_);
  }
  // Choose runs the pointer loop directly and not through back_.Choose, so the back button's look
  // is reset here.
  back_.Light(0, false);
}

void ThumbnailPage::ClearPictures() {
  background_->GetImageNode().SetImage(nullptr, nullptr);
  for (ViewHolder<ImageView>& t : thumbs_) t->GetImageNode().SetImage(nullptr, nullptr);
  sheet_ = nullptr;
}

void ThumbnailPage::Light(int32_t hit, bool lit) {
  if (hit == 0) return back_.Light(0, lit);
  const size_t k = static_cast<size_t>(hit - 1);
  if (!unlocked_[k]) return;
  const Rect look = Thumb(static_cast<int32_t>(k), lit);
  thumbs_[k]->GetImageNode().SetImage(sheet_, &look);
}

int32_t ThumbnailPage::Choose() {
  // Hit 0 is accepted before the lock test, since h - 1 would be no valid index for it.
  const int32_t hit = ChooseByPointer(
      hits_, true, [this](int32_t h, bool lit) { Light(h, lit); },
      [this](int32_t h) { return h == 0 || unlocked_[static_cast<size_t>(h - 1)]; });
  // Hit 1 becomes position 0, while the back button's 0 and kRightPressed both become -1.
  return hit > 0 ? hit - 1 : -1;
}

void ThumbnailPage::Show(bool shown) {
  ShowView(*background_, shown);
  for (ViewHolder<ImageView>& t : thumbs_) ShowView(*t, shown);
  back_.Show(shown);
}
