// The page of the gallery and the scene replay: a background, thumbnails cut
// from one sheet and a back button. A locked position shows the locked tile,
// does not light up and cannot be chosen.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "script/screens/screen_views.h"

class ThumbnailPage {
 public:
  // The views in order: background, thumbnails, back button (looks from back_sheet).
  ThumbnailPage(std::span<const Point> places, const Rect& locked_tile, const DibImage* back_sheet);
  // The pictures and lock states of a pass: the page shows whole, position k
  // its normal thumbnail (sheet row k) or the locked tile.
  void SetPictures(const DibImage* page, const DibImage* sheet, std::vector<bool> unlocked);
  void ClearPictures();
  // The unlocked position chosen, or -1 for the back button or a right press.
  int32_t Choose();
  void Show(bool shown);

 private:
  void Light(int32_t hit, bool lit);

  std::vector<Point> places_;
  Rect locked_tile_;
  const DibImage* sheet_ = nullptr;
  std::vector<bool> unlocked_;
  std::vector<Rect> hits_;  // 0 the back button, then the positions
  ViewHolder<ImageView> background_;
  std::vector<ViewHolder<ImageView>> thumbs_;
  ScreenButtons back_;
};
