// The menu's dialogs end to end on the headless backend: each command opens
// its dialog, the scripted controls save into a slot and load it back, a save
// that cannot be written is told and not reported as done, and the settings
// and names chosen in the dialogs reach the live records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_pump.h"
#include "app/main_window.h"
#include "app/menu_resource.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/scripted_dialogs.h"
#include "platform/headless/scripted_message_box.h"
#include "platform/text_encoding.h"
#include "script/dialogs/debug_window_model.h"
#include "script/dialogs/dialog_hooks.h"
#include "script/dialogs/hero_name_model.h"
#include "script/dialogs/save_load_model.h"
#include "script/dialogs/sound_settings_model.h"
#include "script/run/game_interpreter.h"
#include "script/save/save_slot.h"
#include "script/save/system_data.h"
#include "script/state/backlog_list.h"
#include "script/state/game_state.h"
#include "script/state/scene_record.h"
#include "tests/script/save_folder_fixture.h"
#include "textscript/script_state.h"
#include "textscript/script_var.h"

namespace {

class DialogMenuTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    Hooks() = ShellHooks{};
    InstallDialogHooks(Hooks());
    Hooks().save_load.NoticeBox = [this](const char* text, uint32_t) { notices.emplace_back(text); };
    Hooks().save_load.SetPendingLoadSlot = [this](int32_t slot) {
      pending = slot;
      return true;
    };
    SetSaveTimeSource([] { return SaveTime{2026, 12, 6, 19, 5, 4, 3, 0}; });
    ClearSceneRecords();
    BacklogList.Clear();
    LiveVariables.Clear();
    SnapshotVariables();
    CurrentPage = 0;
    ResetSystemData();
    CurrentSettings = DefaultSettings();
    RequestWord = 0;
  }
  void TearDown() override {
    SetSaveTimeSource(nullptr);
    Hooks() = ShellHooks{};
    RequestWord = 0;
    RunningInterpreter = nullptr;
    SaveFolderTest::TearDown();
  }

  plat::HeadlessWindow window;
  plat::ScriptedDialogs dialogs;
  plat::ScriptedMessageBox boxes;
  MainApp app;
  std::vector<std::string> notices;
  int32_t pending = -1;
};

TEST_F(DialogMenuTest, EveryMenuItemOpensItsDialog) {
  GameInterpreter game;
  RunningInterpreter = &game;
  struct Case {
    int32_t command;
    const char* title;
  } cases[] = {{kCmdSave, "セーブ"},          {kCmdLoad, "ロード"},
               {kCmdSoundSettings, "サウンド設定"}, {kCmdSystemSettings, "システム設定"},
               {kCmdHeroName, "主人公名変更"},  {kCmdDebugWindow, "デバッグウィンドウ"},
               {kCmdFlagDialog, "ﾀﾞｲｱﾛｸﾞ"}};
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    app.RunCommand(c.command);  // nothing scripted: each is cancelled
    expected.emplace_back(c.title);
  }
  EXPECT_EQ(dialogs.Opened(), expected);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(RequestWord, 0);
  // Without a game run the debug window does not open.
  RunningInterpreter = nullptr;
  app.RunCommand(kCmdDebugWindow);
  EXPECT_EQ(dialogs.Opened().size(), expected.size());
}

TEST_F(DialogMenuTest, TheDebugWindowOpensItsTwoListDialogs) {
  GameInterpreter game;
  game.UnlockedScenes = {"B040", "B010"};
  RunningInterpreter = &game;
  LiveVariables.SetNumber("LONGNAMES", 2);
  LiveVariables.SetNumber("ZED", 1);
  struct Case {
    int button;
    const char* title;
    std::vector<std::string> lines;
  } cases[] = {{kIdVarList, "変数一覧", {"     ZED : 1", "LONGNAMES : 2"}},
               {kIdSceneList, "シーン再生フラグ一覧", {"B010", "B040"}}};
  for (const Case& c : cases) {
    dialogs.Click(c.button);
    dialogs.Click(kIdOk);
    app.RunCommand(kCmdDebugWindow);
    ASSERT_GE(dialogs.Opened().size(), 2u);
    EXPECT_EQ(dialogs.Opened()[dialogs.Opened().size() - 2], c.title);
    const plat::SeenControl* list = dialogs.Control(kIdListBox);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->lines, c.lines);
  }
  EXPECT_TRUE(dialogs.Refused().empty());
}

TEST_F(DialogMenuTest, SaveIntoASlotThroughTheDialogAndLoadItBack) {
  dialogs.Select(kIdSlotList, 4);
  dialogs.Type(kIdComment, "湖のほとり");
  dialogs.Click(kIdOk);
  app.RunCommand(kCmdSave);
  EXPECT_EQ(notices, std::vector<std::string>{"セーブしました"});
  EXPECT_EQ(SystemData.lastSlot, 4);
  SaveHeader header;
  ASSERT_EQ(ReadSaveHeader(5, header), 1);
  EXPECT_STREQ(header.Comment, "湖のほとり");

  // The load list marks and selects it; an empty line's OK is greyed.
  dialogs.Select(kIdSlotList, 0);
  dialogs.Click(kIdOk);
  dialogs.DoubleClick(kIdSlotList, 4);
  app.RunCommand(kCmdLoad);
  ASSERT_EQ(dialogs.Refused().size(), 1u);
  EXPECT_EQ(dialogs.Refused()[0].id, kIdOk);
  const plat::SeenControl* list = dialogs.Control(kIdSlotList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->lines[4].substr(0, 4), ">05 ");
  EXPECT_EQ(pending, 4);
  EXPECT_EQ(RequestWord, 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DialogMenuTest, TheCommentEditTakesThirtyBytesInBothModes) {
  const std::string typed = "a漢字かな交じりの長いコメントです";  // 1 + 2 x 16 bytes
  const std::string kept = "a漢字かな交じりの長いコメント";      // 29 bytes: no half character
  // Save mode: the edit shows what it took, and the save writes it.
  dialogs.Select(kIdSlotList, 2);
  dialogs.Type(kIdComment, typed);
  dialogs.Click(kIdOk);
  app.RunCommand(kCmdSave);
  SaveHeader header;
  ASSERT_EQ(ReadSaveHeader(3, header), 1);
  EXPECT_EQ(std::string(header.Comment), kept);
  // Load mode: "修正" rewrites the slot with what the edit took.
  dialogs.Select(kIdSlotList, 2);
  dialogs.Type(kIdComment, "b" + typed);
  dialogs.Click(kIdFixComment);
  app.RunCommand(kCmdLoad);
  const plat::SeenControl* edit = dialogs.Control(kIdComment);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text, "b" + kept);
  ASSERT_EQ(ReadSaveHeader(3, header), 1);
  EXPECT_EQ(std::string(header.Comment), "b" + kept);
  EXPECT_TRUE(dialogs.Refused().empty());
}

TEST_F(DialogMenuTest, ASaveThatFailsIsToldAndNotReportedAsDone) {
  std::filesystem::remove_all("save");
  dialogs.Select(kIdSlotList, 0);
  dialogs.Click(kIdOk);
  app.RunCommand(kCmdSave);  // told, then cancelled when the script runs out
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "セーブできませんでした");
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(SystemData.lastSlot, -1);
}

TEST_F(DialogMenuTest, SettingsAndNamesChosenInTheDialogsAreKept) {
  dialogs.Slide(kIdBgmVolume, plat::SliderStep::Bottom);
  dialogs.Click(kIdVoiceOff);
  dialogs.Click(kIdOk);
  app.RunCommand(kCmdSoundSettings);
  EXPECT_EQ(CurrentSettings.BgmVolume, 100);
  EXPECT_EQ(CurrentSettings.EnableVoice, 0);

  dialogs.Type(kIdSurname, "佐藤");
  dialogs.Type(kIdGivenName, "");
  dialogs.Click(kIdOk);  // refused by the model: the dialog stays
  dialogs.Type(kIdGivenName, "花子さんです");
  dialogs.Click(kIdOk);
  app.RunCommand(kCmdHeroName);
  EXPECT_STREQ(SystemData.surname, "佐藤");
  EXPECT_STREQ(SystemData.givenName, "花子さん");
  EXPECT_EQ(dialogs.Pending(), 0u);
}

}  // namespace
