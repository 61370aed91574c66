// The headless game with the title and extras screens' helpers: view counts,
// right clicks, a sampler called once a frame, and the top view's opacity.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "script/run/game_services.h"
#include "tests/support/game_fixture.h"
#include "widget/image_view.h"

class ScreenTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto run_acts = Hooks().frame.RunActLevels;
    Hooks().frame.RunActLevels = [this, run_acts](int32_t from, int32_t to) {
      run_acts(from, to);
      if (from == 0 && each_frame) each_frame();
    };
  }

  void TearDown() override {
    Services().ending.EndingRoll = nullptr;
    GameTest::TearDown();
  }

  static int ViewCount() {
    int n = 0;
    for (Node* v = MainView()->FirstChild(); v; v = v->NextSibling()) ++n;
    return n;
  }
  static ImageView* TopView() { return dynamic_cast<ImageView*>(MainView()->LastChild()); }
  // The top view's picture and opacity each frame (-1 when the top is no image view).
  struct Shown {
    const DibImage* image;
    int opacity;
  };
  void SampleTopView() {
    each_frame = [this] {
      ImageView* top = TopView();
      if (!top) return shown.push_back({nullptr, -1});
      shown.push_back({top->GetImageNode().Image(), static_cast<int>(top->GetImageNode().GetDrawParams().opacity)});
    };
  }
  // An RGBA picture of one colour (0 is transparent) with rectangles of others.
  struct Band {
    Rect rect;
    uint32_t argb;
  };
  void WriteBands(const std::string& name, uint32_t width, uint32_t height, uint32_t argb, std::vector<Band> bands) {
    picwrite::PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.color_type = 6;
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) {
        uint32_t c = argb;
        for (const Band& b : bands) {
          if (int32_t(x) >= b.rect.left && int32_t(x) < b.rect.right && int32_t(y) >= b.rect.top &&
              int32_t(y) < b.rect.bottom)
            c = b.argb;
        }
        for (int shift : {16, 8, 0, 24}) rows.push_back(static_cast<uint8_t>(c >> shift));
      }
    }
    WriteMember(name + ".png", picwrite::WritePng(spec, rows));
  }
  // A colour of its own for each cell of a sheet (columns 0..5, rows 0..17),
  // so that a look taken from a wrong row or column shows.
  static constexpr uint32_t CellColour(int column, int row) {
    return 0xFF000080u | uint32_t(30 + 40 * column) << 16 | uint32_t(20 + 12 * row) << 8;
  }
  // The manual's sheet and four pages of kPageColours.
  static constexpr uint32_t kPageColours[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
  void WriteManual() {
    WritePicture("title/rm_parts", 0xFFFFFFFF, 106, 162);
    for (int i = 0; i < 4; ++i) WritePicture("title/rm_base" + std::to_string(i + 1), kPageColours[i]);
  }
  // The screen's colour there without alpha.
  uint32_t Colour(int x, int y) { return ScreenPixel(x, y) & 0xFFFFFF; }
  void RightClickAt(int frame, int x, int y) {
    window.CursorAt(frame, x, y);
    window.MouseButtonAt(frame, 1, true);
    window.MouseButtonAt(frame + 2, 1, false);
  }
  void CommandAt(int frame, int32_t id) { window.EventAt(frame, {plat::EventKind::Command, id, 0}); }

  std::function<void()> each_frame;
  std::vector<Shown> shown;
};
