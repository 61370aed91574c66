// The lookup tables against their formulas, exhaustively, and the SIMD flags.
#include <algorithm>

#include "app/shell_hooks.h"
#include "presenter/screen_hooks.h"
#include "tests/presenter/presenter_fixture.h"

namespace scr {
namespace {

using testing::ScreenTest;

// The tables are defined in double precision (k / 32 as k * 0.03125), truncated.
TEST_F(ScreenTest, LevelTables16MatchTheirDoubleFormulas) {
  // Up to 32 the level is a share of k/32. Above 32 only the add table is checked: there the
  // source fades towards white and the destination no longer matters.
  for (int k = 0; k <= 64; ++k) {
    for (int s = 0; s < 32; ++s) {
      for (int d = 0; d < 32; ++d) {
        const int i = s * 32 + d;
        if (k <= 32) {
          const double f = k * 0.03125;
          ASSERT_EQ(BlendLevelTable16[k][i], std::min(31, int(d * (1 - f) + s * f))) << k << " " << s << " " << d;
          ASSERT_EQ(SubLevelTable16[k][i], std::max(0, int(d - s * f))) << k << " " << s << " " << d;
          ASSERT_EQ(AddLevelTable16[k][i], std::min(31, int(d + s * f))) << k << " " << s << " " << d;
        } else {
          const double b = (k - 32) * 0.03125;
          ASSERT_EQ(AddLevelTable16[k][i], std::min(31, int(s * (1 - b) + 31 * b))) << k << " " << s << " " << d;
        }
      }
    }
  }
  for (uint32_t c = 0; c < 32768; ++c) {
    // The channels are moved to bits 0, 10 and 20 with five spare bits above each, so that all
    // three can be scaled by one multiplication without running into each other. The last check
    // proves the gaps empty.
    const uint32_t e = SpreadTable555[c];
    ASSERT_EQ(e & 0x1F, c & 0x1F);
    ASSERT_EQ((e >> 10) & 0x1F, (c >> 5) & 0x1F);
    ASSERT_EQ((e >> 20) & 0x1F, (c >> 10) & 0x1F);
    ASSERT_EQ(e & ~0x1F07C1Fu, 0u);
  }
}

TEST_F(ScreenTest, Tables32MatchTheirFormulas) {
  for (int a = 0; a <= 256; ++a) {
    for (int x = 0; x < 256; ++x) {
      // Only the table that divides by 256 has a row 256; the guard keeps the others from being
      // read past their end.
      if (a < 256) {
        ASSERT_EQ(Mul255Table[a][x], a * x / 255);
        ASSERT_EQ(AlphaUnionTable[a][x], std::max(a + x - 255, 0));
        ASSERT_EQ(AlphaEraseTable[a][x], 255 - std::max(x - a, 0));
      }
      ASSERT_EQ(Mul256Table[a][x], a * x / 256);
    }
  }
  for (int i = 0; i <= 256; ++i) {
    for (int c = 0; c < 4; ++c) {
      const int w = c == 3 ? 0 : 1;
      if (i < 256) {
        // Each pair of weights adds up to 256, as for 100 with 101 and 155, and 0 is special so
        // that it gives no weight at all. Lane 3, the T byte, gets zero from both.
        ASSERT_EQ(MmxAlphaWeightTable[i][c], w * (i == 0 ? 0 : i + 1));
        ASSERT_EQ(MmxAlphaInvWeightTable[i][c], w * (i == 0 ? 256 : 255 - i));
      }
      ASSERT_EQ(MmxLevelWeightTable[i][c], w * i);
      ASSERT_EQ(MmxLevelInvWeightTable[i][c], w * (256 - i));
    }
  }
  // Negative indexes belong to this table: -1 gives 0 and 300 gives 255.
  for (int i = -256; i < 512; ++i) ASSERT_EQ(ClampTable[i], std::clamp(i, 0, 255));
}

TEST_F(ScreenTest, TableEdgeValues) {
  EXPECT_EQ(BlendLevelTable16[0][7 * 32 + 20], 20);
  EXPECT_EQ(BlendLevelTable16[32][7 * 32 + 20], 7);
  // Half of 31 is 15.5 and is truncated, not rounded.
  EXPECT_EQ(BlendLevelTable16[16][31 * 32 + 0], 15);
  EXPECT_EQ(AddLevelTable16[32][20 * 32 + 20], 31);
  EXPECT_EQ(AddLevelTable16[64][3 * 32 + 9], 31);
  EXPECT_EQ(AddLevelTable16[48][0 * 32 + 9], 15);
  EXPECT_EQ(SubLevelTable16[32][31 * 32 + 10], 0);
  EXPECT_EQ(SubLevelTable16[16][7 * 32 + 10], 6);
  EXPECT_EQ(SpreadTable555[0x7FFF], 0x1F07C1Fu);
  EXPECT_EQ(Mul255Table[255][255], 255);
  EXPECT_EQ(Mul256Table[256][255], 255);
  // 255 * 255 / 256 is just above 254, so full strength needs index 256 here.
  EXPECT_EQ(Mul256Table[255][255], 254);
  EXPECT_EQ(AlphaUnionTable[200][100], 45);
  EXPECT_EQ(AlphaEraseTable[100][200], 155);
}

TEST_F(ScreenTest, WithoutSimdTheSimdRoutinesStayOff) {
  ForceNoSimdForTesting(true);
  InitBlitters();
  EXPECT_EQ(MmxSupported, 0);
  SetMmxInUse(1);
  EXPECT_EQ(MmxInUse, 0);

  // Restored before the possible skip, so later tests see the real processor again.
  ForceNoSimdForTesting(false);
  InitBlitters();
  if (!MmxSupported) GTEST_SKIP() << "processor without SIMD";
  EXPECT_EQ(MmxInUse, 1);
  SetMmxInUse(0);
  EXPECT_EQ(MmxInUse, 0);
  SetMmxInUse(1);
  EXPECT_EQ(MmxInUse, 1);
}

TEST_F(ScreenTest, ShellHookFillsTheTablesAndHonoursThePlainOption) {
  ShellHooks hooks;
  InstallScreenHooks(hooks);
  ASSERT_TRUE(hooks.screen.InitBlitters.filled());
  // Spoils one entry, so that finding 255 again proves the hook refilled the table.
  Mul256Table[256][255] = 0;
  hooks.screen.InitBlitters(true);
  EXPECT_EQ(Mul256Table[256][255], 255);
  EXPECT_EQ(MmxInUse, 0);
  hooks.screen.InitBlitters(false);
  EXPECT_EQ(MmxInUse, MmxSupported);
}

}  // namespace
}  // namespace scr
