// The debug window's model: the record texts, showing and changing
// variables (a missing one answered yes or no), the sorted lists, the value
// held to 32 bits and the jump request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/dialogs/debug_window_model.h"
#include "script/state/scene_record.h"
#include "tests/script/dialogs/fake_boxes.h"
#include "textscript/script_error.h"
#include "textscript/script_var.h"

namespace {

// Drives the debug window's model without a window, by giving it a DebugTarget whose callbacks
// write into the fixture. A test fills records, variables or scenes, calls Open, then sends button
// commands and reads the outcome from the model, from boxes or from the logged jumps and lists.
// The callbacks capture the fixture itself, so a model from Open must not outlive the test that
// made it.
class DebugWindowTest : public ::testing::Test {
 protected:
  DebugWindowModel Open() {
    DebugTarget target;
    target.line = 42;
    target.records = records;
    target.variables = &variables;
    target.unlocked_scenes = &scenes;
    target.has_label = [this](const std::string& label) {
      // A label lookup can throw as well as answer no; the jump test uses BAD to show that the
      // model catches this and reports it as a missing label.
      if (label == "BAD") throw TextScript::ScriptError2(3, "bad label");
      return label == "B010";
    };
    target.request_jump = [this](const std::string& label) { jumped.push_back(label); };
    target.show_variables = [this](const ScriptVarTable& shown) {
      // listed grows with each list opened, while list_lines is replaced and holds the latest list
      // alone.
      listed.push_back(kVariableListTitle);
      list_lines = VariableListLines(shown);
    };
    target.show_scenes = [this](const std::vector<std::string>& shown) {
      listed.push_back(kSceneListTitle);
      list_lines = SceneFlagListLines(shown);
    };
    DebugWindowModel model(target, boxes.Make());
    model.Init();
    return model;
  }

  SceneRecord records[kSceneRecordCount] = {};
  ScriptVarTable variables;
  std::vector<std::string> scenes;
  FakeBoxes boxes;
  std::vector<std::string> jumped, listed, list_lines;
};

// The picture record feeds two fields: a character picture fills the character text and leaves the
// graphic text at dashes, and the other three kinds do the reverse.
TEST_F(DebugWindowTest, RecordTextsAndTheLineBeforeTheCurrentOne) {
  struct Case {
    uint8_t picture_kind;
    const char* grp;
    const char* chr;
  } cases[] = {{kPictureBlack, "Black", "-----"},
               {kPictureWhite, "White", "-----"},
               {kPictureBackground, "BG01", "-----"},
               {kPictureCharacter, "-----", "BG01"}};
  for (const Case& c : cases) {
    SetSceneRecord(records[kRecordPicture], c.picture_kind, "BG01");
    DebugWindowModel model = Open();
    EXPECT_EQ(model.RecordText(kIdGrpText), c.grp) << int(c.picture_kind);
    EXPECT_EQ(model.RecordText(kIdChrText), c.chr) << int(c.picture_kind);
  }
  SetSceneRecord(records[kRecordMusic], 1, "BGM02");
  SetSceneRecord(records[kRecordSe1], kEffectOnce, "DOOR");
  SetSceneRecord(records[kRecordSe2], kEffectLooping, "RAIN");
  DebugWindowModel model = Open();
  // Open sets the target's line to 42, and the window shows the one before it.
  EXPECT_EQ(model.RecordText(kIdLineText), "41");
  EXPECT_EQ(model.RecordText(kIdChlText), "-----");
  EXPECT_EQ(model.RecordText(kIdWavText), "BGM02");
  // An effect played once leaves its field at dashes even though the record holds a name; a
  // looping one is shown with its name and a suffix.
  EXPECT_EQ(model.RecordText(kIdS1Text), "-----");
  EXPECT_EQ(model.RecordText(kIdS2Text), "RAIN (Loop)");
}

TEST_F(DebugWindowTest, ShowAndChangeVariables) {
  variables.SetNumber("FLAG", 7);
  DebugWindowModel model = Open();
  model.Command(kIdShowVar);
  model.SetName("NONE");
  model.Command(kIdShowVar);
  model.SetName("FLAG");
  model.Command(kIdShowVar);
  // The third show succeeds without a box and puts the number into the value field, which is why
  // the four messages below come from five commands.
  EXPECT_EQ(model.Value(), "7");
  model.SetValue("");
  model.Command(kIdChangeVar);
  model.SetValue("99999999999");  // beyond 32 bits
  model.Command(kIdChangeVar);
  // 99999999999 is held to the largest signed 32-bit number instead of wrapping.
  EXPECT_EQ(variables.Find(ScriptVar::kNumber, "FLAG")->Number, 2147483647);
  EXPECT_EQ(boxes.told, (std::vector<std::string>{"エラー: 変数名を入力してください", "エラー: 変数がありません",
                                                  "エラー: 数値を入力してください", "変数: 変更しました"}));
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(DebugWindowTest, ChangingAMissingVariableAsksFirst) {
  for (bool yes : {false, true}) {
    // The fixture lives through both rounds, so the table and the box log are emptied to keep them
    // independent. Assigning to boxes keeps the same object, which the callbacks point to.
    variables.Clear();
    boxes = {};
    boxes.answers = {yes};
    DebugWindowModel model = Open();
    model.SetName("NEW");
    model.SetValue("-12x5");  // the edit takes digits only
    EXPECT_EQ(model.Value(), "125");
    model.Command(kIdChangeVar);
    EXPECT_EQ(boxes.asked, std::vector<std::string>{"エラー: 変数がありません。新たに現在の数値で追加しますか？"});
    const ScriptVar* var = variables.Find(ScriptVar::kNumber, "NEW");
    // After a no the variable must still be missing; the assertion also guards the dereference in
    // the yes branch.
    ASSERT_EQ(var != nullptr, yes);
    if (yes) {
      EXPECT_EQ(var->Number, 125);
      EXPECT_EQ(boxes.told, std::vector<std::string>{"変数: 変更しました"});
    }
  }
}

// Three refused jumps come first, with an empty, an unknown and a throwing label, and each leaves
// the window open. The accepted one both records the request and ends the dialog.
TEST_F(DebugWindowTest, JumpSetsTheRequestOnlyForALabelThere) {
  DebugWindowModel model = Open();
  model.Command(kIdJump);
  model.SetLabel("NOPE");
  model.Command(kIdJump);
  model.SetLabel("BAD");
  model.Command(kIdJump);
  EXPECT_FALSE(model.Done());
  EXPECT_TRUE(jumped.empty());
  EXPECT_EQ(boxes.told, (std::vector<std::string>{"エラー: ラベル名を入力してください",
                                                  "エラー: 指定したラベルがありません",
                                                  "エラー: 指定したラベルがありません"}));
  model.SetLabel(std::string(40, 'L'));
  // The label edit cuts its input at 31 bytes, here from 40.
  EXPECT_EQ(model.Label().size(), 31u);
  model.SetLabel("B010");
  model.Command(kIdJump);
  EXPECT_TRUE(model.Done());
  EXPECT_EQ(jumped, std::vector<std::string>{"B010"});
}

TEST_F(DebugWindowTest, ListsAreSorted) {
  // As a sorted list box sorts its lines: the padding of a short name first.
  variables.SetNumber("zed", 1);
  variables.SetNumber("ALPHA", -3);
  variables.SetNumber("ZEBRA", 4);
  variables.SetNumber("LONGNAMES", 2);
  scenes = {"B040", "B010"};
  DebugWindowModel model = Open();
  model.Command(kIdVarList);
  // Names are right-aligned to eight columns and whole lines are compared. "zed" has five leading
  // spaces against three for "ALPHA", so it comes first despite its letter; the nine-byte name has
  // no padding, is not cut and comes last.
  EXPECT_EQ(list_lines,
            (std::vector<std::string>{"     zed : 1", "   ALPHA : -3", "   ZEBRA : 4", "LONGNAMES : 2"}));
  model.Command(kIdSceneList);
  EXPECT_EQ(list_lines, (std::vector<std::string>{"B010", "B040"}));
  EXPECT_EQ(listed, (std::vector<std::string>{"変数一覧", "シーン再生フラグ一覧"}));
}

}  // namespace
