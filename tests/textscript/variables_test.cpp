/*
 * Checks the live variables, from declaring and setting to reading and the page-start copy, along
 * with name comparison and the name set. Names match without regard to case, and a name made of
 * digits stands for its own value and is not declared. The tables are global; the fixture resets
 * the variables, while the NameSet test runs without it.
 */
#include "textscript/script_var.h"

#include <gtest/gtest.h>

#include "script_test_support.h"
#include "textscript/name_set.h"
#include "textscript/script_name.h"

namespace {

using VariablesTest = ScriptTest;

TEST_F(VariablesTest, DeclareKeepsOneVariablePerNameInFirstMentionOrder) {
  DeclareVariable("SCORE", 0);
  // The same name in another case adds nothing and leaves the value at 0.
  DeclareVariable("score", 5);
  DeclareVariable("TURN", 2);
  DeclareVariable("12", 0);
  ASSERT_EQ(LiveVariables.Count(), 2u);
  EXPECT_EQ(LiveVariables.At(0)->Name, "SCORE");
  EXPECT_EQ(LiveVariables.At(0)->Number, 0);
  EXPECT_EQ(LiveVariables.At(1)->Number, 2);
  EXPECT_EQ(LiveVariables.Find(ScriptVar::kString, "SCORE"), nullptr);
}

TEST_F(VariablesTest, ValuesOfDigitsNamesAndUnknownNames) {
  LiveVariables.SetNumber("V", -3);
  EXPECT_EQ(GetScriptValue("007", 5), 7);
  EXPECT_EQ(GetScriptValue("v", 5), -3);
  EXPECT_EQ(GetScriptValue("UNKNOWN", 5), 5);
  // Only the low 32 bits count: 2^32 - 1 reads as -1, and 2^32 + 1 as 1.
  EXPECT_EQ(ParseDecimal("4294967295"), -1);
  EXPECT_EQ(ParseDecimal("4294967297"), 1);
  // A variable whose name is a digit run is never read: the digits are the value.
  LiveVariables.SetNumber("12", 99);
  EXPECT_EQ(GetScriptValue("12", 0), 12);
}

TEST_F(VariablesTest, DoubleByteNamesCompareWhole) {
  // Trail bytes 'a' and 'A' belong to two different characters.
  EXPECT_FALSE(ScriptNamesEqual("\x83\x61", "\x83\x41"));
  // The single-byte x still matches X; only the byte after a lead byte is compared exactly.
  EXPECT_TRUE(ScriptNamesEqual("\x83\x61x", "\x83\x61X"));
  LiveVariables.SetNumber("\x83\x61", 1);
  LiveVariables.SetNumber("\x83\x41", 2);
  EXPECT_EQ(LiveVariables.Count(), 2u);
  EXPECT_EQ(GetScriptValue("\x83\x61", 0), 1);
}

TEST_F(VariablesTest, SnapshotIsOneCopyOfTheLiveTable) {
  LiveVariables.SetNumber("A", 1);
  LiveVariables.SetNumber("B", 2);
  SnapshotVariables();
  // The second snapshot replaces the first; appending would give four variables.
  SnapshotVariables();
  LiveVariables.SetNumber("A", 7);
  ASSERT_EQ(PageStartVariables.Count(), 2u);
  EXPECT_EQ(PageStartVariables.Find(ScriptVar::kNumber, "A")->Number, 1);
  ClearVariableSnapshot();
  EXPECT_EQ(PageStartVariables.Count(), 0u);
}

TEST(NameSet, KeepsEachBareNameOnce) {
  NameSet set;
  EXPECT_EQ(set.AddUnique("B010000"), 0);
  EXPECT_EQ(set.AddUnique("b010000"), 1);
  // Other tests may have left names in this global list, so only the growth is checked. Both names
  // lose folder and extension and count as one.
  int32_t before = LoadedPictureNames.Count();
  AddLoadedPictureName("script/data/TEST_PIC_X.png");
  AddLoadedPictureName("TEST_PIC_X.tif");
  ASSERT_EQ(LoadedPictureNames.Count(), before + 1);
  EXPECT_EQ(LoadedPictureNames.Tail()->Name, "TEST_PIC_X");
}

}  // namespace
