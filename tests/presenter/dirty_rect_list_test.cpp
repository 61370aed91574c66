// The dirty rectangle list in its merging and separate modes, and the edge
// interpolator of the texture mappers.
#include <gtest/gtest.h>

#include "presenter/dirty_rect_list.h"
#include "presenter/line_interp.h"

namespace scr {
namespace {

TEST(DirtyRectList, ModeZeroMergesIntoOneRect) {
  DirtyRectList list(500);
  list.Reset(0);
  list.Add({0, 0, 10, 10});
  list.Add({20, 20, 30, 30});
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], (Rect{0, 0, 30, 30}));
  list.Reset(0);
  EXPECT_EQ(list.Count(), 0);
  // The slot is read although Count() is 0: Reset(0) must leave it empty, or the next union would
  // still include the old 30 x 30 area.
  EXPECT_EQ(list[0], Rect{});
}

TEST(DirtyRectList, SeparateModeKeepsSlotsOfContainedRects) {
  DirtyRectList list(500);
  list.Reset(1);
  list.Add({10, 10, 20, 20});
  list.Add({0, 0, 100, 100});
  ASSERT_EQ(list.Count(), 2);
  // A later rect that contains an earlier one empties that slot but does not close the gap, so the
  // count stays 2 and readers of the list must expect empty rects.
  EXPECT_EQ(list[0], Rect{});
  EXPECT_EQ(list[1], (Rect{0, 0, 100, 100}));

  list.Reset(1);
  list.Add({0, 0, 100, 100});
  list.Add({10, 10, 20, 20});
  // In the opposite order the newcomer is already covered and takes no slot.
  EXPECT_EQ(list.Count(), 1);
}

TEST(DirtyRectList, FullListUnionsIntoItsLastEntry) {
  DirtyRectList list(500);
  list.Reset(1);
  for (int32_t i = 0; i < 500; ++i) list.Add({i * 2, 0, i * 2 + 1, 1});
  list.Add({0, 10, 5, 20});
  ASSERT_EQ(list.Count(), 500);
  // The 500 rects have a one-pixel gap between them, so none contains another. The last is {998,
  // 0, 999, 1}; its union with {0, 10, 5, 20} gives this rect, and the earlier slots stay
  // untouched.
  EXPECT_EQ(list[499], (Rect{0, 0, 999, 20}));
  EXPECT_EQ(list[0], (Rect{0, 0, 1, 1}));
}

TEST(LineInterp, XAtTruncatesAlongTheEdge) {
  LineInterp edge;
  edge.Set(0, 0, 10, 5);
  EXPECT_EQ(edge.XAt(3), 6);
  edge.Set(10, 0, 0, 5);
  EXPECT_EQ(edge.XAt(3), 4);  // 10 - 6
  edge.Set(0, 0, -10, 3);
  // 1 * -10 / 3 is -3.33; rounding down would give -4.
  EXPECT_EQ(edge.XAt(1), -3);  // toward zero
}

TEST(LineInterp, FlatEdgesGiveTheirStart) {
  LineInterp edge;
  edge.Set(4, 7, 20, 7);
  EXPECT_EQ(edge.flags, LineInterp::kHorizontal);
  // Both ends lie on row 7, so there is no height to divide by and the row asked for does not
  // matter.
  EXPECT_EQ(edge.XAt(100), 4);
  edge.Set(9, 0, 9, 30);
  EXPECT_EQ(edge.flags, LineInterp::kVertical);
  EXPECT_EQ(edge.XAt(12), 9);
}

}  // namespace
}  // namespace scr
