// The headless game with the title and extras screens' helpers: view counts,
// right clicks, a sampler called once a frame, and the top view's opacity.
#pragma once
#include <functional>
#include <vector>

#include "script/ending_command.h"
#include "tests/script/game_fixture.h"
#include "widget/image_view.h"

class ScreenTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto run_acts = Hooks().RunActLevels;
    Hooks().RunActLevels = [this, run_acts](int32_t from, int32_t to) {
      if (run_acts) run_acts(from, to);
      if (from == 0 && each_frame) each_frame();
    };
  }

  void TearDown() override {
    SetEndingRoll(nullptr);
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
  void RightClickAt(int frame, int x, int y) {
    window.CursorAt(frame, x, y);
    window.MouseButtonAt(frame, 1, true);
    window.MouseButtonAt(frame + 2, 1, false);
  }
  void CommandAt(int frame, int32_t id) { window.EventAt(frame, {plat::EventKind::Command, id, 0}); }

  std::function<void()> each_frame;
  std::vector<Shown> shown;
};
