// The picture gallery and its composed pictures.
#include <cstring>
#include <string>
#include <vector>

#include "app/frame_pump.h"
#include "script/screens/gallery_series.h"
#include "script/screens/screen_views.h"
#include "script/media/sound_by_name.h"
#include "script/save/system_data.h"
#include "script/screens/thumbnail_page.h"
#include "script/screens/title_extras.h"
#include "widget/canvas_view.h"
#include "widget/main_window_view.h"
#include "widget/tree_hooks.h"

namespace {

// Runs the picture gallery as a loop between a thumbnail page and full-screen pictures. CgGallery
// marks which positions are unlocked from the seen codes and waits for a choice, and a negative
// choice ends the gallery. ShowSeries then steps through the chosen position's names, and
// ComposeGalleryPicture builds each picture from layers and reports which button ended it.
constexpr int32_t kPage = 1;
constexpr Rect kLockedTile{0, 1792, 140, 1897};
constexpr size_t kGalleryNameLength = 7;  // code and four layer characters

std::vector<Point> GalleryPlaces() {
  std::vector<Point> places;
  // Four to a row: position 6 is column 2 of row 1, which gives {405, 205}.
  for (int32_t p = 0; p < kGalleryPositions; ++p) places.push_back({105 + 150 * (p % 4), 90 + 115 * (p / 4)});
  return places;
}

// One layer picture drawn over the canvas by its alpha.
void DrawLayer(DibImage& canvas, const std::string& name) {
  const std::unique_ptr<DibImage> layer = ScreenPicture(name.c_str());
  DrawParams params;
  params.flags = DRAW_SRCALPHA;
  canvas.BltAt(0, 0, layer.get(), nullptr, &params);
}

// The series of position p, again from the first after the last, until a right press.
void ShowSeries(int32_t p) {
  const char* const* pictures = GalleryPictures(kPage, p);
  if (!pictures || !pictures[0]) return;
  for (size_t i = 0;; ++i) {
    // Wrapping to 0 cannot land on the null again, because an empty list was turned away above.
    if (!pictures[i]) i = 0;
    if (ComposeGalleryPicture(pictures[i]) == 0) return;
  }
}

}  // namespace

int32_t ComposeGalleryPicture(const char* name) {
  const std::string full(name, strnlen(name, kGalleryNameLength));
  const std::string code = full.substr(0, 3);
  ViewHolder<CanvasView> view(new CanvasView(800, 600));
  DibImage& canvas = view->Canvas();
  canvas.Fill(nullptr, 0);
  DrawLayer(canvas, code + "0000");
  // Each non-zero character after the code brings in a layer of its own, in order: "B020012" draws
  // B020000, then B020010, then B020002.
  for (size_t j = code.size(); j < full.size(); ++j) {
    if (full[j] == '0') continue;
    std::string layer = code + "0000";
    layer[j] = full[j];
    DrawLayer(canvas, layer);
  }
  view->GetCanvasNode().Invalidate(nullptr);
  MainView()->AddChild(view.Get());
  // Pumped before the buttons are read, so the press that led here does not also dismiss this
  // picture.
  PumpFrame();
  for (;;) {
    if (InputPressed & kButtonMouseLeft) return 1;
    if (InputPressed & kButtonMouseRight) return 0;
    PumpFrame();
  }
}

void CgGallery() {
  PlayBgm("BGM02");
  const std::unique_ptr<DibImage> back_looks = ScreenPicture("title/cg_p1");
  std::unique_ptr<DibImage> page, sheet;
  const char* const* codes = GalleryCodes(kPage);
  const std::vector<Point> places = GalleryPlaces();
  ThumbnailPage screen(places, kLockedTile, back_looks.get());
  for (;;) {
    // The screen was given plain pointers to the two images, so it has to drop them before the
    // assignments below free them.
    screen.ClearPictures();
    page = ScreenPicture("title/cg_p1");
    sheet = ScreenPicture("title/cg_thumb1");
    std::vector<bool> unlocked;
    for (int32_t p = 0; p < kGalleryPositions; ++p) unlocked.push_back(codes && codes[p] && IsCgSeen(codes[p]));
    screen.SetPictures(page.get(), sheet.get(), std::move(unlocked));
    const int32_t chosen = screen.Choose();
    if (chosen < 0) return;
    screen.Show(false);
    ShowSeries(chosen);
    screen.Show(true);
  }
}
