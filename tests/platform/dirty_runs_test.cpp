// The changed runs of the client picture: blocks that form one rectangle are
// joined, separate blocks stay separate, and too many become their bounds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dirty_runs.h"

namespace {

using plat::ClientRect;

TEST(DirtyRuns, BlocksJoinOnlyWhereTheyFormOneRectangle) {
  // In the four-block case the third block is narrower than the band above it and cannot join yet;
  // the fourth widens it to 800, and then both bands form one rectangle of 800 x 32. Runs are
  // compared in order, so separate blocks must also come out as they were added.
  struct Case {
    const char* name;
    std::vector<ClientRect> blocks;
    std::vector<ClientRect> runs;
  } cases[] = {
      {"two apart stay two", {{10, 20, 30, 40}, {500, 300, 20, 10}}, {{10, 20, 30, 40}, {500, 300, 20, 10}}},
      {"a band of a repaint, left to right", {{0, 0, 640, 16}, {640, 0, 160, 16}}, {{0, 0, 800, 16}}},
      {"bands of a repaint, top to bottom",
       {{0, 0, 640, 16}, {640, 0, 160, 16}, {0, 16, 640, 16}, {640, 16, 160, 16}},
       {{0, 0, 800, 32}}},
      {"rows of one block", {{0, 5, 800, 1}, {0, 6, 800, 1}, {0, 4, 800, 1}}, {{0, 4, 800, 3}}},
      {"inside the one before", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
      {"covering the one before", {{10, 10, 5, 5}, {0, 0, 100, 100}}, {{0, 0, 100, 100}}},
      {"same rows, a gap between", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
      {"touching, different heights", {{0, 0, 10, 10}, {10, 0, 10, 5}}, {{0, 0, 10, 10}, {10, 0, 10, 5}}},
      {"empty blocks add nothing", {{5, 5, 0, 10}, {5, 5, 10, 0}}, {}},
  };
  for (const Case& c : cases) {
    plat::DirtyRuns runs;
    for (const ClientRect& block : c.blocks) runs.Add(block);
    EXPECT_EQ(runs.Runs(), c.runs) << c.name;
    EXPECT_EQ(runs.Empty(), c.runs.empty()) << c.name;
  }
}

TEST(DirtyRuns, TooManyRunsBecomeTheirBoundsAndClearEmpties) {
  plat::DirtyRuns runs;
  // The <= adds one block more than kMaxRuns. Each is 2 x 1 and the steps are 4 and 2, which
  // leaves gaps, so none can join.
  for (size_t i = 0; i <= plat::DirtyRuns::kMaxRuns; ++i) runs.Add({static_cast<int>(i) * 4, static_cast<int>(i) * 2, 2, 1});
  const int last = static_cast<int>(plat::DirtyRuns::kMaxRuns);
  // The last block starts at (last * 4, last * 2) and is 2 x 1, which gives the far corner; with
  // last = 3 the bounds would be 14 x 7.
  EXPECT_EQ(runs.Runs(), (std::vector<ClientRect>{{0, 0, last * 4 + 2, last * 2 + 1}}));
  runs.Clear();
  EXPECT_TRUE(runs.Empty());
  runs.MarkAll();
  EXPECT_EQ(runs.Runs(), (std::vector<ClientRect>{{0, 0, 800, 600}}));
}

}  // namespace
