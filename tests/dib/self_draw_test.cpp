// Images drawn onto themselves with shifted rects: the rule transition, the
// blur and the colour filters read the source as it was before the drawing,
// in every form.
#include <gtest/gtest.h>

#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

struct SlotCase {
  const char* name;
  PixelOp op;
  DrawParams params;
};

DrawParams RuleParams() {
  DrawParams p = Params(DRAW_RULE);
  p.color = 140;  // threshold
  p.ramp = 60;    // a soft edge: blends, not only copies
  return p;
}

DrawParams BlurParams(DrawFlags flags) {
  DrawParams p = Params(DRAW_BLUR | flags, 200);
  p.radius = 2;
  return p;
}

TEST(SelfDraw, ShiftedRectsReadTheUntouchedImage) {
  const SlotCase slots[] = {
      {"rule", &DibPixelOps32::RuleTransition, RuleParams()},
      {"blur copied", &DibPixelOps32::Blur, BlurParams(0)},
      {"blur blended", &DibPixelOps32::Blur, BlurParams(DRAW_OPACITY)},
      {"grey", &DibPixelOps32::Grayscale, {}},
      {"balance", &DibPixelOps32::ColorBalance, {}},
      {"hls", &DibPixelOps32::HlsShift, {}},
      {"negative", &DibPixelOps32::Negative, {}},
  };
  // The source rect's offset from the destination rect: right, left, down,
  // up and diagonally, each by less than the rect so that the two overlap.
  const Point shifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {3, 2}, {-2, -3}};
  std::mt19937 rng(29);
  for (const SlotCase& slot : slots) {
    for (const Point shift : shifts) {
      for (const bool bottom_up : {false, true}) {
        auto image = MakeImage(32, 23, 9, 0, bottom_up);
        Randomize(*image, rng);
        const Rect d{4, 3, 19, 7};
        const Rect s{d.left + shift.x, d.top + shift.y, d.right + shift.x, d.bottom + shift.y};
        for (int form = 0; form < FormCount(); ++form) {
          ScopedForm mmx(form > 0);
          ScopedAvx2 avx2(form == 2);
          auto expected = MakeImage(32, 23, 9, 0, bottom_up);
          auto self = MakeImage(32, 23, 9, 0, bottom_up);
          for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 23; ++x) Pixel(*expected, x, y) = Pixel(*self, x, y) = Pixel(*image, x, y);
          }
          ASSERT_EQ(slot.op(*expected, d, image.get(), &s, &slot.params), 1);
          ASSERT_EQ(slot.op(*self, d, self.get(), &s, &slot.params), 1);
          EXPECT_EQ(Snapshot(*self), Snapshot(*expected))
              << slot.name << " shift " << shift.x << "," << shift.y << " form " << form << " bottom-up " << bottom_up;
        }
      }
    }
  }
}

}  // namespace
