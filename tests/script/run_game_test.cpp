// Game runs: start modes against the title screen's answers, the prologue
// skip, the system data written on every path, and the shell's hooks.
#include <gtest/gtest.h>

#include "app/shell_hooks.h"
#include "script/run/run_game.h"
#include "tests/support/game_fixture.h"

namespace {

// Twenty NONE lines, which SetUp writes as iv.txt so that the file is in place before any test
// calls RunGame.
std::string BranchTable() {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "NONE\n";
  return text;
}

class RunGameTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    WriteText("iv.txt", BranchTable());
    // Records the file number, then sets StartPage to 1 and reports success, so a test can tell
    // both that a load was asked for and that its page survived into the run.
    Services().start.LoadSaveFile = [this](int32_t file) {
      loaded.push_back(file);
      StartPage = 1;
      return true;
    };
  }
  void Scenario(const std::string& text) { WriteText("_start.txt", text); }
  std::vector<int32_t> loaded;
};

TEST_F(RunGameTest, StartModesAndTitleAnswers) {
  Scenario(".PST A = 1\n\n.PST A = 2\n");
  struct Case {
    int32_t start_mode;
    // Also compared with title_shown, so a 99 case fails as soon as the screen opens.
    int32_t title;  // what the title screen answers; 99: it must not be shown
    int32_t result;
    // File numbers are one below the number chosen: title answer 3 loads file 2, start mode 4
    // loads file 3, and start mode 100 loads file 99.
    std::vector<int32_t> loaded;
    // Compared only where title is above 0, which includes the 99 cases.
    int32_t start_page;
  } cases[] = {
      {0, 0, 0, {}, -1},   {1, -1, 1, {}, -1}, {0, 1, 0, {}, -1},   {1, 1, 0, {}, -1},
      {0, 3, 0, {2}, 1},   {4, 99, 0, {3}, 1}, {100, 99, 0, {99}, 1},
  };
  for (const Case& c : cases) {
    bool title_shown = false;
    Services().start.TitleScreen = [&] {
      title_shown = true;
      return c.title;
    };
    loaded.clear();
    // No case expects -5, so an expected -1 must have been set by the run itself.
    StartPage = -5;
    EXPECT_EQ(RunGame("_start.txt", c.start_mode), c.result) << c.start_mode << " " << c.title;
    EXPECT_EQ(title_shown, c.title != 99) << c.start_mode;
    EXPECT_EQ(loaded, c.loaded) << c.start_mode << " " << c.title;
    if (c.title > 0) {
      EXPECT_EQ(StartPage, c.start_page) << c.start_mode << " " << c.title;
    }
    EXPECT_EQ(RunningInterpreter, nullptr);
  }
}

TEST_F(RunGameTest, WithoutATitleScreenANewGameStartsAtOnce) {
  Scenario(".PST REPR = 1\n");
  EXPECT_EQ(RunGame("_start.txt", 0), 0);
  // Resetting between the run and the read makes the flag come back from the file, not from memory
  // the run left behind.
  ResetSystemData();
  std::vector<std::string> scenes;
  ReadSystemData(scenes);
  EXPECT_TRUE(TestReadFlag(16383));  // written with the file at the run's end
}

// A slot chosen on the title that cannot be loaded (the player was told) leads
// back to the title; the scenario does not start from its top instead.
TEST_F(RunGameTest, ASlotThatCannotBeLoadedLeadsBackToTheTitle) {
  Scenario(".PST A = 1\n");
  Services().start.LoadSaveFile = [this](int32_t file) {
    loaded.push_back(file);
    return false;
  };
  // Mode 4 goes straight to the load, mode 0 gets there through title answer 3. The size of 1
  // below shows that RunGame returns 1 after the failed load without asking the title again
  // itself.
  for (int32_t start_mode : {4, 0}) {
    Services().start.TitleScreen = [] { return 3; };
    loaded.clear();
    EXPECT_EQ(RunGame("_start.txt", start_mode), 1) << start_mode;
    EXPECT_EQ(loaded.size(), 1u) << start_mode;
    EXPECT_EQ(LiveVariables.Find(ScriptVar::kNumber, "A"), nullptr) << start_mode;
  }
}

TEST_F(RunGameTest, PrologueSkip) {
  Scenario(".PST A = 1\n\n.PST A = 2\n\n.LAB PRSK\n.PST B = 1\n");
  // The title sets SkipPrologue while it is open and answers 1. Two blank lines precede the PRSK
  // label, so it lies on page 2; the run must also set the flag back to 0.
  Services().start.TitleScreen = [] {
    SkipPrologue = 1;
    return 1;
  };
  RunGame("_start.txt", 0);
  EXPECT_EQ(StartPage, 2);
  EXPECT_EQ(SkipPrologue, 0);
  EXPECT_EQ(LiveVariables.Find(ScriptVar::kNumber, "A"), nullptr);  // the prologue did not run

  Scenario(".PST A = 1\n");  // no label: from the top
  RunGame("_start.txt", 0);
  EXPECT_EQ(StartPage, -1);
  EXPECT_NE(LiveVariables.Find(ScriptVar::kNumber, "A"), nullptr);
}

TEST_F(RunGameTest, ErrorsAfterTheStartStillWriteTheSystemData) {
  // The first two lines run before .GRP throws for a picture this test never writes. The scene is
  // kept, but REPR = 1 alone does not set flag 16383.
  Scenario(".SFS B010\n.PST REPR = 1\n.GRP B990000\n");
  EXPECT_THROW(RunGame("_start.txt", 0), ExceptionHandle);
  EXPECT_EQ(RunningInterpreter, nullptr);
  std::vector<std::string> scenes;
  ReadSystemData(scenes);
  EXPECT_EQ(scenes, std::vector<std::string>{"B010"});
  EXPECT_FALSE(TestReadFlag(16383));  // the run did not reach its end
}

// Unlike an error during the run, one found while compiling comes too early for save00.dat to be
// created.
TEST_F(RunGameTest, ACompileFailureWritesNothing) {
  Scenario(".NOSUCH\n");
  EXPECT_THROW(RunGame("_start.txt", 0), ExceptionHandle);
  EXPECT_FALSE(std::filesystem::exists(BaseFolder + "save00.dat"));
}

TEST_F(RunGameTest, ScenesAndSeenPicturesLastAcrossRuns) {
  WritePicture("B010000", 0xFFFF0000u);
  Scenario(".SFS b010\n.SFS B010\n.GRP B010000\n");
  RunGame("_start.txt", 0);
  // The second scenario shows no picture and names no scene, so both lists can hold their entries
  // only if the second run took over the first one's file before writing its own. B010 appears
  // once although it was given in two spellings.
  SeenCgList.clear();
  Scenario(".PST A = 1\n");
  RunGame("_start.txt", 0);
  std::vector<std::string> scenes;
  ReadSystemData(scenes);
  EXPECT_EQ(scenes, std::vector<std::string>{"B010"});
  EXPECT_EQ(SeenCgList, std::vector<std::string>{"B01"});
}

TEST_F(RunGameTest, ShellHooks) {
  ShellHooks hooks;
  InstallGameHooks(hooks);
  // Stops the test here, since the calls below need these hooks to be installed.
  ASSERT_TRUE(hooks.game.RunGame.filled() && hooks.game.LoadSystemImage.filled() && hooks.game.ResetGameState.filled() &&
              hooks.speeds.SetTextSpeed.filled());
  Scenario(".PST A = 1\n");
  EXPECT_EQ(hooks.game.RunGame(0), 0);
  hooks.speeds.SetTextSpeed(3);
  EXPECT_EQ(MessageWaitPercent, 400);
  hooks.speeds.SetTextSpeed(9);
  EXPECT_EQ(MessageWaitPercent, 200);
  hooks.speeds.SetSkipSpeed(-1);
  EXPECT_EQ(MessageSkipMs, 600);
  hooks.speeds.SetSkipSpeed(4);
  EXPECT_EQ(MessageSkipMs, 1000);
}

}  // namespace
