#include "textscript/branch_table.h"

#include <gtest/gtest.h>

#include "sample_scenario.h"
#include "script_test_support.h"

namespace {

using BranchTableTest = ScriptTest;

// Twenty entry lines (entry 0 names LOW, entry 1 names MID), then blocks.
std::string Table(const std::string& blocks) {
  // Entries 0 and 1 are written here, so the loop starts at 2 and adds 18 blank lines: 2 + 18 =
  // 20.
  std::string text = "LOW first entry\nMID\n";
  for (int i = 2; i < 20; ++i) text += "\n";
  return text + blocks;
}

// The "//" lines put a page break in front of each label, which a jump target needs.
constexpr char kLabels[] = "//\n.LAB LOW\n//\n.LAB MID\n//\n.LAB HIGH\n";

// The label that branch n of the table reaches.
std::string Branch(ScriptStateGroup& group, int32_t n) {
  // BranchByTable returns the page break in front of the label, not the label itself, so the name
  // is the argument of the statement after it.
  ScriptState* target = group.BranchByTable(n);
  return target->Next()->Arg(0);
}

// Two-character operators are stored as one: ">=" as ']', "<=" as '[' and "<>" as '!'. A leading
// '=' settles the matter whatever follows it, while a lone '>' is not recognised and gives 0.
TEST(BranchOperator, TwoCharacterForms) {
  const struct {
    const char* written;
    char stored;
  } cases[] = {{"==", '='}, {"= ", '='}, {"=<", '='}, {">>", '>'}, {">=", ']'}, {"<<", '<'},
               {"<=", '['}, {"<>", '!'}, {"> ", 0},   {"!=", 0},   {"=>", '='}, {"><", 0}};
  for (const auto& c : cases) EXPECT_EQ(BranchOperator(c.written[0], c.written[1]), c.stored) << c.written;
}

TEST_F(BranchTableTest, ReadsEntriesAndBlocks) {
  ScriptStateGroup group;
  // Names come out in upper case, indentation is skipped, and whatever follows the id, the label
  // or the right-hand value on its line is dropped.
  ASSERT_EQ(ErrorOf([&] { group.LoadBranchTable(Table("#3 rest of line\nhigh label\nscore >= 1\n  T << 9 x\n#4\nMID\n"), "iv.txt"); }), "");
  const BranchTable& table = group.Branches();
  ASSERT_EQ(table.Entries.Count(), 20);
  EXPECT_EQ(table.Entries.Nth(0)->Name, "LOW");
  EXPECT_EQ(table.Entries.Nth(0)->Text, "first entry");
  EXPECT_EQ(table.Entries.Nth(2)->Name, "");
  ASSERT_EQ(table.Blocks.Count(), 2);
  const BranchBlock& b = *table.Blocks.Nth(0);
  EXPECT_EQ(b.Id, 3);
  EXPECT_EQ(b.Label, "HIGH");
  ASSERT_EQ(b.Count, 2);
  EXPECT_EQ(b.Conditions[0].Left, "SCORE");
  EXPECT_EQ(b.Conditions[0].Operator, ']');
  EXPECT_EQ(b.Conditions[0].Right, "1");
  EXPECT_EQ(b.Conditions[1].Left, "T");
  EXPECT_EQ(b.Conditions[1].Operator, '<');
  EXPECT_EQ(b.Conditions[1].Right, "9");
  EXPECT_EQ(table.Blocks.Nth(1)->Count, 0);

  // Init declares the conditions' names, digits excepted.
  ASSERT_EQ(CompileInto(group, kLabels), "");
  group.Run(-1);
  ASSERT_EQ(LiveVariables.Count(), 2u);
  EXPECT_EQ(LiveVariables.At(0)->Name, "SCORE");
  EXPECT_EQ(LiveVariables.At(1)->Name, "T");
}

TEST_F(BranchTableTest, FirstHoldingBlockWinsElseTheEntry) {
  ScriptStateGroup group;
  // The two blocks with id 0 are tried in order, and all conditions of a block must hold. 9 passes
  // both and takes the first; 3 fails "> 5" but is above 2 and not 4, so it takes MID; 4 fails the
  // "<>" and falls back to entry 0, LOW.
  group.LoadBranchTable(Table("#0\nHIGH\nS >> 5\n"
                              "// a remark between blocks\n"
                              "#0\nMID\nS >> 2\nS <> 4\n"
                              "#1\nHIGH\n"
                              "#2\nHIGH\nS ?? 0\n"),
                        "iv.txt");
  ASSERT_EQ(CompileInto(group, kLabels), "");
  const struct {
    int32_t n, s;
    const char* label;
  } cases[] = {
      {0, 9, "HIGH"}, {0, 3, "MID"}, {0, 4, "LOW"}, {0, 1, "LOW"},  // both blocks, the second, neither
      {1, 0, "HIGH"},                                                // a block without conditions
      {2, 0, ""},                                                    // an unknown operator never holds: entry 2 is empty
  };
  for (const auto& c : cases) {
    LiveVariables.SetNumber("S", c.s);
    if (*c.label) {
      EXPECT_EQ(Branch(group, c.n), c.label) << c.n << " " << c.s;
    } else {
      EXPECT_THROW(group.BranchByTable(c.n), TextScript::ScriptError2);
    }
  }
}

TEST_F(BranchTableTest, BranchWithoutEntryOrLabelIsLabelNotFound) {
  ScriptStateGroup group;
  // This block has no conditions and so holds at once; its unknown label is an error even though
  // entry 0 names the existing LOW.
  group.LoadBranchTable(Table("#0\nNOWHERE\n"), "iv.txt");
  ASSERT_EQ(CompileInto(group, kLabels), "");
  EXPECT_EQ(Branch(group, 1), "MID");
  // 20 is one past the last entry, -1 is before the first and entry 2 is blank; all three report
  // an empty name between the brackets.
  for (int32_t n : {20, -1, 2}) {
    try {
      group.BranchByTable(n);
      // Without this, a call that does not throw would pass unnoticed, as the checks sit in the
      // catch block.
      ADD_FAILURE() << n;
    } catch (const TextScript::ScriptError2& e) {
      EXPECT_STREQ(e.Text, "ラベルが見つかりません。[]") << n;
    }
  }
  try {
    group.BranchByTable(0);
    ADD_FAILURE();
  } catch (const TextScript::ScriptError2& e) {
    EXPECT_STREQ(e.Text, "ラベルが見つかりません。[NOWHERE]");
  }
}

TEST_F(BranchTableTest, IvgBranchesOnAVariable) {
  for (int s : {1, 0}) {
    ScriptStateGroup group;
    group.LoadBranchTable(Table("#1\nHIGH\nS == 1\n"), "iv.txt");
    // N holds 1, so IVG takes branch 1. With S at 1 its block leads to HIGH; otherwise entry 1
    // leads to MID, where the jump to END keeps the run from going on into HIGH and overwriting R.
    ASSERT_EQ(CompileInto(group, ".PST N = 1\n.IVG N\n//\n.LAB MID\n.PST R = 1\n.JMP END\n"
                                 "//\n.LAB HIGH\n.PST R = 2\n//\n.LAB END\n"),
              "");
    LiveVariables.SetNumber("S", s);
    group.Run(-1);
    EXPECT_EQ(GetScriptValue("R", 0), s ? 2 : 1) << s;
  }
}

TEST_F(BranchTableTest, FormatErrors) {
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "A == 1\n";
  const struct {
    std::string text;
    int line;
  } cases[] = {
      {Table("X\n"), 21},                       // a block that does not open with "#"
      {Table("#0\nMID\n" + nine), 31},          // a ninth condition
      {"#0\nMID\nA == 1\n", 0},                 // blocks among the entry lines are read as entries
  };
  for (const auto& c : cases) {
    ScriptStateGroup group;
    ExceptionHandle error;
    std::string message = ErrorOf([&] { group.LoadBranchTable(c.text, "iv.txt"); }, &error);
    if (c.line == 0) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(group.Branches().Blocks.Count(), 0);
      continue;
    }
    EXPECT_EQ(message, "書式が違います");
    EXPECT_EQ(error.Line, c.line);
    EXPECT_STREQ(error.Source, "iv.txt");
    EXPECT_EQ(debug_lines.back(), "iv.txt(" + std::to_string(c.line) + "): Compile Error: 書式が違います\n");
  }
  // One condition line is 7 characters long, so this drops one of the nine and leaves eight, the
  // most a block takes.
  std::string eight = nine.substr(7);
  ScriptStateGroup group;
  EXPECT_EQ(ErrorOf([&] { group.LoadBranchTable(Table("#0\nMID\n" + eight), "iv.txt"); }), "");
  ASSERT_EQ(group.Branches().Blocks.Count(), 1);
  EXPECT_EQ(group.Branches().Blocks.Head()->Count, 8);
}

}  // namespace
