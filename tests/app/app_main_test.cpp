// Start-up, the game main loop and the result codes, over the headless window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/frame_pump.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "base/exception_handle.h"
#include "platform/debug_out.h"
#include "platform/headless/font_fake.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/scripted_message_box.h"
#include "platform/single_instance.h"
#include "tests/support/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole shell through ShellMain in a temporary folder, with a headless window and
// scripted message boxes in place of real ones. Tests put lambdas into Hooks() that record calls
// or steer the run, then check the result code, the call order, the debug text and the files left
// behind. SetUp builds a folder named after the process and the test, and TearDown undoes the
// process-wide changes: the instance lock, the debug sink, the hooks and the working directory. A
// hook must be set before Run is called, and it may refer to the test's locals because the run
// ends inside the test.
class AppMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshShell();
    old_cwd = fs::current_path();
    root = fs::temp_directory_path() / ("vespri-app-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    base = root / "game";
    fs::create_directories(base);
    // The instance lock goes under this folder, so a test does not meet the lock of a game or
    // another test process running on the same machine.
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    plat::SetDebugSink([this](std::string_view text) { debug += text; });
    window.SetFrameBudget(2000);
  }
  void TearDown() override {
    plat::ReleaseSingleInstance();
    // The sink holds this fixture's address and must not outlive it.
    plat::SetDebugSink({});
    // The lambdas refer to locals of the finished test, so none may stay for the next one.
    Hooks() = ShellHooks{};
    // Leaves the test folder before it is deleted; a later current_path() would fail in a removed
    // directory.
    fs::current_path(old_cwd);
    fs::remove_all(root);
  }
  void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }
  // The base path is passed with its closing slash, and words[0] stands for the program name, so
  // options start at words[1].
  int Run(std::vector<std::string> words = {"game"}) { return ShellMain(words, base.string() + "/"); }

  fs::path old_cwd, root, base;
  std::string debug;
  plat::HeadlessWindow window;
  plat::ScriptedMessageBox boxes;
};

// The table holds two independent choices. A system.saf beside the game gives an empty data root,
// otherwise it is "../data/"; loose folders are used only when the start script exists under that
// root and -A is absent.
TEST_F(AppMainTest, ArchiveChoiceAndDataRoot) {
  struct Case {
    bool system_saf, loose_script, option_a;
    const char* data_root;
    bool folders;
  } cases[] = {
      {true, false, false, "", false},         {true, true, false, "", true},
      {true, true, true, "", false},           {false, false, false, "../data/", false},
      {false, true, false, "../data/", true},  {false, true, true, "../data/", false},
  };
  for (const Case& c : cases) {
    // Both places are emptied for each case, since a file left by the case before would change the
    // choice.
    fs::remove_all(root / "data");
    fs::remove_all(base);
    fs::create_directories(base);
    // The base folder is root/game, so "../data/" seen from there is root/data.
    fs::path where = c.system_saf ? base : root / "data";
    if (c.system_saf) Touch(base / "system.saf");
    if (c.loose_script) Touch(where / "script/data/_start.txt");
    // Differs from both expected roots, so a hook that was not called fails the case even where
    // the root is the empty string.
    std::string seen_root = "unset";
    bool seen_folders = false;
    Hooks().archives.OpenArchives = [&](const std::string& data_root, bool folders) {
      seen_root = data_root;
      seen_folders = folders;
    };
    std::vector<std::string> words = {"game"};
    if (c.option_a) words.push_back("-A");
    EXPECT_EQ(Run(words), 0);
    EXPECT_EQ(seen_root, c.data_root);
    EXPECT_EQ(DataRoot, c.data_root);
    EXPECT_EQ(seen_folders, c.folders) << c.system_saf << c.loose_script << c.option_a;
  }
}

TEST_F(AppMainTest, StartUpRunsInOrderAndTheGameLoopFollowsStartModes) {
  std::vector<std::string> calls;
  // The name is captured by value because the parameter is gone when the hook runs; the list is
  // captured by reference so that the hooks share one record.
  auto note = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
  ShellHooks& h = Hooks();
  h.trees.InitActs = note("InitActs");
  h.trees.CreateRootView = note("CreateRootView");
  h.sound.InitSound = [&] { calls.push_back("InitSound"); return true; };
  h.screen.CreateDrawScreen = note("CreateDrawScreen");
  h.trees.CreateMainWindowView = note("CreateMainWindowView");
  h.archives.OpenArchives = [&](const std::string&, bool) { calls.push_back("OpenArchives"); };
  h.game.BrandLogo = note("BrandLogo");
  h.sound.StopAllStreams = note("StopAllStreams");
  // What RunGame returns picks the next start: 1 logs a reset start, 5 logs a load start with
  // number 3, and 0 ends the loop. The first run is the initial start.
  std::vector<int32_t> modes = {1, 5, 0};
  size_t run = 0;
  // There are exactly three results, so the loop has to stop at the 0; a fourth call would read
  // past the vector.
  h.game.RunGame = [&](int32_t) { calls.push_back("RunGame"); return modes[run++]; };
  h.archives.CloseArchives = note("CloseArchives");
  h.trees.DestroyMainWindowView = note("DestroyMainWindowView");
  h.screen.DestroyDrawScreen = note("DestroyDrawScreen");
  h.trees.ShutdownActs = note("ShutdownActs");
  h.trees.DestroyRootView = note("DestroyRootView");
  h.sound.ShutdownSound = note("ShutdownSound");
  Touch(base / "system.saf");
  EXPECT_EQ(Run(), 0);
  // StopAllStreams appears four times: once after each of the three games and once more before the
  // archives close.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "InitActs", "CreateRootView", "InitSound", "CreateDrawScreen", "CreateMainWindowView",
                       "OpenArchives", "BrandLogo", "RunGame", "StopAllStreams", "RunGame", "StopAllStreams",
                       "RunGame", "StopAllStreams", "StopAllStreams", "CloseArchives", "DestroyMainWindowView",
                       "DestroyDrawScreen", "ShutdownActs", "DestroyRootView", "ShutdownSound"}));
  EXPECT_NE(debug.find("DirectX=700\n"), std::string::npos);
  EXPECT_NE(debug.find("Initial Start\nReset Start\nLoad Start (number=3)\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(base / "vespri02trial.ini"));
  EXPECT_TRUE(fs::is_directory(base / "save"));
  EXPECT_EQ(window.Title(), "ヴェスプリ。～ondrel2体験版");
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(AppMainTest, F12QuitsWithResultOneNoBoxAndTheIniWritten) {
  Touch(base / "system.saf");
  Hooks().frame.RunActLevels = [](int32_t from, int32_t) {
    // RunActLevels may be called for several level ranges; the test runs the quit key's act only
    // for the range that starts at 0.
    if (from == 0) QuitKeyAct(nullptr, 5, 0, 0);
  };
  bool closed = false;
  Hooks().archives.CloseArchives = [&] { closed = true; };
  Hooks().game.RunGame = [](int32_t) -> int32_t {
    // This loop has no exit of its own, so the run can end only by unwinding out of PumpFrame.
    for (;;) PumpFrame();
  };
  window.KeyAt(5, 0x58, true);
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  // The clean-up still has to run after that unwinding, and the settings still have to be written.
  EXPECT_TRUE(closed);
  EXPECT_TRUE(fs::exists(base / "vespri02trial.ini"));
  // A quit by key shares result 1 with real errors, but it must not be reported as one.
  EXPECT_EQ(debug.find("Exception Error"), std::string::npos);
}

TEST_F(AppMainTest, ARunAfterAConfirmedCloseStartsAfresh) {
  Touch(base / "system.saf");
  Hooks().game.RunGame = [](int32_t) -> int32_t {
    // Both globals are left set when this run ends, as is the debug option from -D; the second run
    // has to clear them itself.
    QuitFlag = 1;  // the player said yes to closing
    RequestWord = 1;
    for (;;) PumpFrame();
  };
  EXPECT_EQ(Run({"game", "-D"}), 1);
  bool pumped = false;
  // Neither off nor on, so the 0 expected below also shows that the second RunGame was reached.
  int32_t debug_option = -1;
  Hooks().game.RunGame = [&](int32_t) {
    debug_option = OptionDebug;
    PumpFrame();
    // Reached only if PumpFrame returns; a quit request left from the first run would unwind past
    // it.
    pumped = true;
    return 0;
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(pumped);
  EXPECT_EQ(debug_option, 0);
}

TEST_F(AppMainTest, AnArchiveErrorShowsTheErrorBoxAndGivesOne) {
  Hooks().archives.OpenArchives = [](const std::string& data_root, bool) {
    ExceptionHandle e("archive", 77);
    // No system.saf was made in this test, so data_root is "../data/", and the box text below must
    // carry that path along with the source name and the 77.
    throw e.Format(e, 0, nullptr, "ArchiveOpen: File not found '%s'.", (data_root + "system.saf").c_str());
  };
  EXPECT_EQ(Run(), 1);
  // An ASSERT, because the lines after it index the first box.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "ヴェスプリ。～ondrel2体験版 Exception Error");
  EXPECT_EQ(boxes.Boxes()[0].text,
            "Type: 0\r\nSource: archive\r\nLine: 77\r\nPtr: (nil)\r\n"
            "Message: ArchiveOpen: File not found '../data/system.saf'.");
  EXPECT_NE(debug.find("Exception Error:\n    Type: 0\n  Source: archive\n"), std::string::npos);
  EXPECT_FALSE(window.MainWindowExists());  // the window went before the box
}

TEST_F(AppMainTest, SecondInstanceSaysSoAndReturnsZeroWithoutAWindow) {
  // The test itself plays the first instance by holding the lock while ShellMain runs.
  ASSERT_EQ(plat::AcquireSingleInstance(), plat::InstanceLock::kTaken);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(window.MainWindowExists());
  EXPECT_EQ(window.Title(), "");
  EXPECT_EQ(debug, "ヴェスプリ。～ondrel2体験版は既に起動しています。\n");
  plat::ReleaseSingleInstance();
  EXPECT_EQ(Run(), 0);  // the first run gives the lock back as it ends
  // Succeeds only if the run before it released the lock on its way out.
  EXPECT_EQ(plat::AcquireSingleInstance(), plat::InstanceLock::kTaken);
  plat::ReleaseSingleInstance();
}

// A lock that cannot be made safely is no second start: the game starts
// without the guard and says so.
TEST_F(AppMainTest, NoSafePlaceForTheLockStartsWithoutIt) {
  fs::permissions(root, fs::perms::all);  // the runtime folder, writable by anyone
  const fs::path cache = root / "cache";
  fs::create_directories(cache);
  // The cache folder is opened up like the runtime folder, so falling back to it cannot give a
  // lock either.
  fs::permissions(cache, fs::perms::all);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  EXPECT_EQ(Run(), 0);
  // The variable belongs to the whole process, so it is removed before the checks and does not
  // reach later tests.
  unsetenv("XDG_CACHE_HOME");
  // A title shows that start-up went on to make the window, unlike in the second-instance case.
  EXPECT_NE(window.Title(), "");
  EXPECT_NE(debug.find("single-instance lock: no safe place for it, started without it\n"), std::string::npos);
  EXPECT_EQ(debug.find("既に起動しています"), std::string::npos);
  EXPECT_FALSE(fs::exists(root / "vespri02trial.lock"));
}

TEST_F(AppMainTest, SoundStartFailureEndsWithOne) {
  bool shut = false;
  Hooks().sound.InitSound = [] { return false; };
  Hooks().sound.ShutdownSound = [&] { shut = true; };
  EXPECT_EQ(Run(), 1);
  // Sound that did not start must not be shut down, and the settings file is not written on this
  // path.
  EXPECT_FALSE(shut);
  EXPECT_FALSE(fs::exists(base / "vespri02trial.ini"));
}

TEST_F(AppMainTest, GameMainPreparesInOrderAndGreysTheMenuAroundTheLogo) {
  // Holds only the volume: the 80 has to arrive at SetMainVolume, and any other key found later
  // was written by the run.
  std::ofstream(base / "vespri02trial.ini") << "[VESPRI02TRIAL]\r\nMainVolume=80\r\n";
  std::vector<std::string> calls;
  auto note = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
  // Which of the greyed items are enabled at a moment, as "id=0/1" words.
  auto states = [&](std::initializer_list<int32_t> ids) {
    std::string s;
    plat::Menu menu = *window.AttachedMenu();
    // Find's result is used unchecked, so each id must be in the menu, and the helper may be
    // called only while a menu is attached, as it is inside the hooks. Words look like "40003=0 ",
    // with a closing space.
    for (int32_t id : ids) s += std::to_string(id) + "=" + (menu.Find(id)->enabled ? "1 " : "0 ");
    return s;
  };
  ShellHooks& h = Hooks();
  h.archives.OpenArchives = [&](const std::string&, bool) { calls.push_back("OpenArchives"); };
  h.sound.PreloadSystemSe = note("PreloadSystemSe");
  h.trees.AttachQuitKeyTask = note("AttachQuitKeyTask");
  h.game.LoadSystemImage = note("LoadSystemImage");
  int32_t volume = -1;
  h.sound.SetMainVolume = [&](int32_t percent) {
    calls.push_back("SetMainVolume");
    volume = percent;
  };
  h.game.ResetGameState = [&] {
    calls.push_back("ResetGameState");
    // The save folder has to exist before the game state is reset.
    EXPECT_TRUE(fs::is_directory(base / "save"));
  };
  std::string during_logo, during_game;
  h.game.BrandLogo = [&] {
    calls.push_back("BrandLogo");
    during_logo = states({40003, 40010, 40011, 40013, 40027, 40028, 40029, 40030});
  };
  h.game.RunGame = [&](int32_t) {
    calls.push_back("RunGame");
    during_game = states({40003, 40010, 40011, 40013, 40027, 40028, 40029, 40030});
    return 0;
  };
  h.sound.StopAllStreams = note("StopAllStreams");
  h.game.ClearGameSnapshot = note("ClearGameSnapshot");
  h.archives.CloseArchives = note("CloseArchives");
  // The settings are written after the trees are gone and before sound stops.
  auto written = [&] {
    std::ifstream ini(base / "vespri02trial.ini");
    std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    // The file made above has no FullScreen line, so finding one means the run has saved its
    // settings.
    return text.find("FullScreen=0") != std::string::npos;
  };
  // These two hooks bracket the write: not yet done when the root view goes, done when sound
  // stops.
  h.trees.DestroyRootView = [&] { EXPECT_FALSE(written()); };
  h.sound.ShutdownSound = [&] { EXPECT_TRUE(written()); };
  h.sound.InitSound = [] { return true; };
  Touch(base / "system.saf");
  EXPECT_EQ(Run({"game", "-D"}), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"OpenArchives", "PreloadSystemSe", "AttachQuitKeyTask",
                                             "LoadSystemImage", "SetMainVolume", "ResetGameState", "BrandLogo",
                                             "RunGame", "StopAllStreams", "ClearGameSnapshot", "StopAllStreams",
                                             "CloseArchives"}));
  EXPECT_EQ(volume, 80);
  // Of these items only 40030 is enabled during the logo; 40027 to 40029 come back for the game,
  // while the first four stay grey in both.
  EXPECT_EQ(during_logo, "40003=0 40010=0 40011=0 40013=0 40027=0 40028=0 40029=0 40030=1 ");
  EXPECT_EQ(during_game, "40003=0 40010=0 40011=0 40013=0 40027=1 40028=1 40029=1 40030=1 ");
}

TEST_F(AppMainTest, DebugMenuOnlyWithTheDebugOption) {
  size_t popups = 0;
  Hooks().game.RunGame = [&](int32_t) {
    // Counted inside RunGame, while the menu is attached; the -D option adds one popup to the
    // usual two.
    popups = window.AttachedMenu()->popups.size();
    return 0;
  };
  Run();
  EXPECT_EQ(popups, 2u);
  Run({"game", "-D"});
  EXPECT_EQ(popups, 3u);
}

}  // namespace

namespace {

struct VerticalFaces : plat::FakeFontBackend {
  // A leading "@" is the Windows mark for a face turned for vertical writing, so the first two
  // names are one font in two forms.
  std::vector<std::string> FixedPitchJapaneseFaces() override { return {"@ＭＳ ゴシック", "ＭＳ ゴシック", "ＭＳ 明朝"}; }
};

TEST_F(AppMainTest, FontFaceListLeavesOutVerticalFaces) {
  // Nothing takes this object as an argument, so it has to be constructed before Run for its list
  // to be used.
  VerticalFaces fonts;
  EXPECT_EQ(Run(), 0);
  // Only the "@" entry is dropped; the other faces keep their order.
  EXPECT_EQ(FontFaceList, (std::vector<std::string>{"ＭＳ ゴシック", "ＭＳ 明朝"}));
}

}  // namespace
