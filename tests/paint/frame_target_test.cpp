// Drawing the runs straight into the canvas's frame gives the frame and the
// blits that drawing into the strip and copying gives, over random trees,
// backgrounds, fades and changes.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "paint_nodes/image_node.h"
#include "paint_nodes/window_root.h"
#include "platform/headless/captured_canvas.h"

namespace {

// A canvas that offers no frame of its own: every run comes from the strip.
class StripCanvas : public plat::CapturedCanvas {
 public:
  uint8_t* DrawableFrame() override { return nullptr; }
};

// A root on its canvas with a random tree of blended pictures.
struct Screen {
  Screen(plat::CapturedCanvas& c, uint32_t seed) : canvas(c), rng(seed) {
    root.Attach(&canvas);
    root.SetBackgroundColor(rng() % 3 ? uint32_t(rng()) : uint32_t(rng()) & 0x00FFFFFF);
    for (int i = 0; i < 6; ++i) {
      auto picture = std::make_unique<DibImage>(32);
      picture->Create(1 + int(rng() % 300), rng() % 2 ? 1 + int(rng() % 200) : -1 - int(rng() % 200));
      for (int y = 0; y < picture->Height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(picture->Row(y));
        for (int x = 0; x < picture->Width(); ++x) row[x] = uint32_t(rng()) | (rng() % 3 ? 0xFF000000u : 0);
      }
      auto node = std::make_unique<ImageNode>(&root, picture.get(), nullptr);
      DrawParams params;
      params.flags = DrawFlags(std::vector<DrawFlags>{0, DRAW_SRCALPHA, DRAW_OPACITY, DRAW_SRCALPHA | DRAW_OPACITY,
                                                      DRAW_SRCALPHA | 3, DRAW_OPACITY | 5}[rng() % 6]);
      params.opacity = rng() % 256;
      node->SetDrawParams(&params, false);
      node->SetPos(int(rng() % 900) - 100, int(rng() % 700) - 100);
      if (rng() % 3 == 0) {
        // A part that may reach past the picture.
        const Rect part{int(rng() % 40) - 10, int(rng() % 40) - 10, int(rng() % 400), int(rng() % 300)};
        node->SetRect(&part);
      }
      pictures.push_back(std::move(picture));
      nodes.push_back(std::move(node));
    }
    const int fades[] = {255, 0, 100, 300};
    root.SetFadeLevel(fades[rng() % 4]);
  }
  // A step of the same random changes on both screens: a move, a change of
  // part of a picture, or a full repaint.
  void Step(uint32_t choice) {
    ImageNode& node = *nodes[choice % nodes.size()];
    if (choice % 3 == 0) {
      node.SetPos(int(choice % 900) - 100, int(choice / 7 % 700) - 100);
    } else {
      const Rect part{int(choice % 50), int(choice / 11 % 50), int(choice % 50) + 40, int(choice / 11 % 50) + 20};
      node.Invalidate(&part);
    }
    canvas.ClearBlits();
    root.Paint(nullptr, choice % 5 == 0);
  }
  plat::CapturedCanvas& canvas;
  std::mt19937 rng;
  WindowRoot root;
  std::vector<std::unique_ptr<DibImage>> pictures;
  std::vector<std::unique_ptr<ImageNode>> nodes;
};

TEST(FrameTarget, GivesTheStripsFrameAndBlits) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    plat::CapturedCanvas direct;
    StripCanvas strip;
    Screen a(direct, seed), b(strip, seed);
    a.root.Paint(nullptr, true);
    b.root.Paint(nullptr, true);
    std::mt19937 steps(seed);
    for (int step = 0; step < 8; ++step) {
      ASSERT_EQ(direct.Frame(), strip.Frame()) << "seed " << seed << " step " << step;
      ASSERT_EQ(direct.Blits().size(), strip.Blits().size());
      const uint32_t choice = uint32_t(steps());
      a.Step(choice);
      b.Step(choice);
    }
    ASSERT_EQ(direct.Frame(), strip.Frame()) << "seed " << seed;
  }
}

}  // namespace
