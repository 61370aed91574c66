// The choice menu's rows and hit rules, and the selection screen's option sets.
#include <gtest/gtest.h>

#include <string>

#include "script/screens/choice_layout.h"
#include "script/screens/select_options.h"
#include "textscript/script_state_group.h"
#include "textscript/script_var.h"

// Checks the layout arithmetic of the choice menu and the option sets of the selection screen
// against fixed numbers. The layout cases are pure calculations, the statement count walks a small
// compiled script, and the option sets are derived from the global LiveVariables, which that test
// clears before each case and at the end. Rectangles read left, top, right, bottom; a panel of n
// rows is 42n - 2 high, so two rows end at 240 + 82 = 322.
TEST(ChoiceLayout, PanelGrowsWithTheRows) {
  EXPECT_EQ(ChoicePanelRect(1), (Rect{72, 240, 656, 280}));
  EXPECT_EQ(ChoicePanelRect(2), (Rect{72, 240, 656, 322}));
  EXPECT_EQ(ChoicePanelRect(3), (Rect{72, 240, 656, 364}));
}

TEST(ChoiceLayout, RowsAndHitRectangles) {
  struct Case {
    int32_t index;
    size_t bytes;
    // Each byte is 16 wide and the text is centred in 720: 30 bytes give 480, so x is (720 - 480)
    // / 2 = 120 and the hit area runs from 40 + 120 to 640.
    int32_t x, y, width;
    Rect hit;
  } cases[] = {
      {0, 10, 280, 0, 160, {192, 148, 608, 188}},   // short: the middle span
      {1, 25, 160, 42, 400, {192, 190, 608, 230}},  // 400 wide: still the span
      {2, 30, 120, 84, 480, {160, 232, 640, 272}},  // 416 or wider: its own width
      {0, 45, 0, 0, 720, {40, 148, 760, 188}},
      {0, 50, 0, 0, 800, {40, 148, 840, 188}},  // too wide: starts at 0, never negative
  };
  for (const Case& c : cases) {
    const ChoiceRow row = LayoutChoiceRow(c.index, c.bytes);
    EXPECT_EQ(row.x, c.x) << c.bytes;
    EXPECT_EQ(row.y, c.y) << c.bytes;
    EXPECT_EQ(row.width, c.width) << c.bytes;
    EXPECT_EQ(row.hit, c.hit) << c.bytes;
  }
}

TEST(ChoiceLayout, CountsOnlyConsecutiveSels) {
  ScriptStateGroup group;
  // The .WAV between the second and third .SEL ends the run, so counting from the first gives 2,
  // from the second 1, and from the .WAV itself 0.
  group.Compile(".SEL L1 いち\n.SEL L2 に\n.WAV BGM01\n.SEL L3 さん\n.LAB L1\n.LAB L2\n.LAB L3\n", "t.txt");
  ScriptState* first = nullptr;
  for (ScriptState* s : group) {
    if (s->Opcode == kOpSel) {
      first = s;
      break;
    }
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CountChoiceStatements(first), 2);
  EXPECT_EQ(CountChoiceStatements(first->Next()), 1);
  EXPECT_EQ(CountChoiceStatements(first->Next()->Next()), 0);
}

TEST(SelectOptions, SetsFollowTheRouteVariables) {
  struct Case {
    // A nonzero a or b merges the first two options into branch 5, and a nonzero c or d merges the
    // last two into branch 6; the size of the value does not matter.
    int32_t a, b, c, d;
    std::vector<int32_t> branches;
    std::vector<std::string> pictures;
  } cases[] = {
      {0, 0, 0, 0, {1, 2, 3, 4}, {"select/SEL_A_0", "select/SEL_B_0", "select/SEL_C_0", "select/SEL_D_0"}},
      {0, 1, 0, 0, {5, 3, 4}, {"select/SEL_AB_0", "select/SEL_C_0", "select/SEL_D_0"}},
      {1, 0, 0, 0, {5, 3, 4}, {"select/SEL_AB_0", "select/SEL_C_0", "select/SEL_D_0"}},
      {0, 0, 0, 2, {1, 2, 6}, {"select/SEL_A_0", "select/SEL_B_0", "select/SEL_CD_0"}},
      {3, 0, 1, 0, {5, 6}, {"select/SEL_AB_0", "select/SEL_CD_0"}},
  };
  for (const Case& c : cases) {
    LiveVariables.Clear();
    LiveVariables.SetNumber("A010", c.a);
    LiveVariables.SetNumber("B010", c.b);
    LiveVariables.SetNumber("C010", c.c);
    LiveVariables.SetNumber("D010", c.d);
    std::vector<int32_t> branches;
    std::vector<std::string> pictures;
    for (const SelectOption& o : CurrentSelectOptions()) {
      branches.push_back(o.branch);
      pictures.push_back(o.normal);
      EXPECT_EQ(o.hit.top, kSelectOptionTop);
      EXPECT_EQ(o.hit.bottom, 497);
    }
    EXPECT_EQ(branches, c.branches);
    EXPECT_EQ(pictures, c.pictures);
  }
  LiveVariables.Clear();  // missing variables count as 0
  EXPECT_EQ(CurrentSelectOptions().size(), 4u);
  const std::vector<SelectOption> joined = SelectOptionSet(true, true);
  EXPECT_EQ(joined[0].hit, (Rect{36, 197, 392, 497}));
  EXPECT_EQ(joined[1].hit, (Rect{408, 197, 764, 497}));
  EXPECT_STREQ(joined[1].highlight, "select/SEL_CD_1");
}
