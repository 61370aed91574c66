// Dialog units to pixels: 1.5 pixels a unit, each edge rounded on its own,
// and the client area that holds a dialog's controls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog_units.h"

namespace {

TEST(DialogUnits, EachEdgeIsRoundedNotEachSize) {
  struct Case {
    plat::DialogRect units;
    plat::PixelRect pixels;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{1, 1, 1, 1}, {2, 2, 1, 1}},          // edges at 1.5 and 3: a rounded size would be 2
      {{7, 18, 231, 192}, {11, 27, 346, 288}},  // 346.5 wide as a size
      {{2, 4, 50, 14}, {3, 6, 75, 21}},
      {{-1, -3, 2, 2}, {-2, -5, 4, 3}},      // half away from zero
  };
  for (const Case& c : cases) {
    const plat::PixelRect got = plat::DialogToPixels(c.units);
    EXPECT_EQ(got, c.pixels) << c.units.x << "," << c.units.y << "," << c.units.w << "," << c.units.h << " gives "
                             << got.x << "," << got.y << "," << got.w << "," << got.h;
  }
}

TEST(DialogUnits, TheClientAreaRepeatsTheTopLeftMarginOnTheRightAndBelow) {
  const std::vector<plat::DialogRect> controls = {{7, 18, 231, 192}, {306, 220, 50, 14}, {52, 7}};
  const plat::DialogRect client = plat::DialogClientArea(controls);
  EXPECT_EQ(client.w, 356 + 7);
  EXPECT_EQ(client.h, 234 + 7);
  EXPECT_EQ(plat::DialogClientArea({}).w, 0);
}

}  // namespace
