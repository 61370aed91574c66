// Hover tracking: the choice under the pointer and when it counts as changed.
#include "widget/hover_tracker.h"

#include <gtest/gtest.h>

#include "widget/transform_container.h"

namespace {

// Scripted mouse steps are run over four fixed rects, and the returned choice, current and changed
// are compared after each one. Each case starts with a fresh tracker, and its steps build on the
// state the earlier ones left, so their order matters. The last two rects overlap for x from 50 to
// 99, so a point such as (60, 70) shows which index wins.
const Rect kButtons[] = {{0, 0, 100, 20}, {0, 30, 100, 50}, {0, 60, 100, 80}, {50, 60, 150, 80}};
constexpr int kCount = 4;

struct Step {
  int x, y;
  bool moved;
  int set_current;  // -9: leave it; otherwise the menu sets current first
  int current, changed;
};

TEST(HoverTrackerTest, TableOfCases) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"first update over a rect, then resting", {{10, 70, true, -9, 2, 1}, {10, 70, false, -9, 2, 0}}},
      {"first update off every rect", {{500, 500, false, -9, -1, 1}, {500, 500, true, -9, -1, 0}}},
      {"the menu's own choice holds until the mouse moves",
       {{10, 70, true, -9, 2, 1}, {10, 70, false, 0, 0, 0}, {10, 70, false, -9, 0, 0}, {11, 70, true, -9, 2, 1}}},
      {"leaving all rects changes once",
       {{10, 10, true, -9, 0, 1}, {500, 5, true, -9, -1, 1}, {600, 5, true, -9, -1, 0}}},
      {"overlap resolves to the lower index", {{60, 70, true, -9, 2, 1}}},
      {"moving to another rect", {{10, 10, true, -9, 0, 1}, {10, 40, true, -9, 1, 1}}},
      {"moving inside the same rect", {{10, 10, true, -9, 0, 1}, {20, 12, true, -9, 0, 0}}},
      {"right and bottom edges are outside", {{100, 10, true, -9, -1, 1}, {99, 19, true, -9, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoverTracker t;
    for (const Step& s : c.steps) {
      // The write comes before Update, so a step without movement has to return it: with current
      // set to 0 at (10, 70), the result is 0 although the point lies in rect 2.
      if (s.set_current != -9) t.current = s.set_current;
      EXPECT_EQ(t.Update(kButtons, kCount, s.x, s.y, nullptr, s.moved), s.current);
      EXPECT_EQ(t.current, s.current);
      EXPECT_EQ(t.changed, s.changed);
    }
  }
}

TEST(HoverTrackerTest, ResetAndViewCoordinates) {
  HoverTracker t;
  t.Update(kButtons, kCount, 10, 10, nullptr, true);
  t.Reset();
  // -2 is neither a rect index nor the -1 that stands for no rect, so a reset tracker differs from
  // one whose last hit was a miss.
  EXPECT_EQ(t.rawHit, -2);
  EXPECT_EQ(t.lastRawHit, -2);
  EXPECT_EQ(t.previous, -1);
  EXPECT_EQ(t.current, -1);
  EXPECT_EQ(t.changed, 0);

  TransformContainer root;
  TransformNode menu;
  root.AddChild(&menu);
  menu.SetPos(200, 100);
  // The view sits at (200, 100), so (210, 135) becomes the local point (10, 35), which lies in
  // rect 1 alone.
  EXPECT_EQ(t.Update(kButtons, kCount, 210, 135, &menu, true), 1);
  EXPECT_EQ(t.rawHit, 1);
}

}  // namespace
