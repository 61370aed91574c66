// The real program on the SDL backend (offscreen video, dummy audio): start-up
// on the sample game's archives, quitting by F12, the menu bar drawn in the
// window, menu commands, message boxes, full screen, and frames presented
// only when something visible changed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_main.h"
#include "app/display_device.h"
#include "app/frame_pump.h"
#include "app/main_window.h"
#include "app/menu_resource.h"
#include "app/shell_hooks.h"
#include "archive/archive.h"
#include "base/exception_handle.h"
#include "platform/headless/scripted_message_box.h"
#include "platform/message_box.h"
#include "platform/quit_signal.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window_canvas.h"
#include "program/program.h"
#include "script/run/game_services.h"
#include "tests/support/shell_fixture.h"
#include "text/text_layer_hooks.h"
#include "textscript/action_wait.h"

namespace fs = std::filesystem;

// SDL's offscreen video driver loads Mesa's software GL through EGL and unloads
// it again at exit, leaving leaks that no suppression can name (their module
// is gone). The shell's own code is leak-checked by the headless tests.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    root = fs::temp_directory_path() / ("vespri-program-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    old_cwd = fs::current_path();
    Hooks() = ShellHooks{};
  }
  void TearDown() override {
    Hooks() = ShellHooks{};
    fs::current_path(old_cwd);
    fs::remove_all(root);
  }

  // The SDL window with the game's menu bar, as start-up opens it.
  static void OpenMainWindow(plat::sdl::SdlWindow& window, plat::Menu& menu) {
    ASSERT_TRUE(window.Started());
    menu = BuildMainMenu();
    ASSERT_TRUE(window.CreateMainWindow(kWindowTitle, &menu));
  }

  fs::path root, old_cwd;
};

TEST_F(ProgramTest, StartsOnPackedArchivesAndQuitsOnF12WithTheIniWritten) {
  // The sample game's archives, which the build packs beside the program.
  for (const char* name : {"system.saf", "script.saf", "sound.saf"}) {
    fs::path built = fs::path(VESPRI_BINARY_DIR) / name;
    if (!fs::exists(built)) GTEST_SKIP() << "the sample game's archives are not built";
    fs::copy_file(built, root / name);
  }
  plat::sdl::SdlWindow window;
  ASSERT_TRUE(window.Started());
  plat::sdl::InstallSdlAudioOutput();
  InstallProgramHooks();
  bool archives_open = false;
  auto open = Hooks().archives.OpenArchives;
  Hooks().archives.OpenArchives = [&](const std::string& data_root, bool folders) {
    open(data_root, folders);
    archives_open = MemberExists(SystemArchive, "SUBMIT.WAV") && MemberExists(ScriptArchive, "_start.txt");
  };
  plat::ScriptedMessageBox boxes;
  window.PushKeyboardCode(0x58, true);  // F12, seen by the first pumped frame
  EXPECT_EQ(ShellMain({"vespri02trial"}, root.string() + "/"), 1);
  EXPECT_TRUE(archives_open);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(SystemArchive, nullptr);  // closed again
  std::ifstream ini(root / "vespri02trial.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_NE(text.str().find("[VESPRI02TRIAL]"), std::string::npos);
  EXPECT_NE(text.str().find("FullScreen=0"), std::string::npos);
}

TEST_F(ProgramTest, TheRenderedWindowShowsTheMenuBarText) {
  plat::sdl::SdlWindow window;
  plat::Menu menu;
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow(window, menu));
  window.EndFrame();
  window.CaptureNextFrame();
  window.EndFrame();
  const std::vector<uint32_t>& pixels = window.CapturedPixels();
  int width = window.CapturedWidth();
  ASSERT_EQ(width, 800);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(800 * (600 + window.MenuBarHeight())));
  auto dark = [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200; };
  // Text of the first popup's title: dark glyph pixels on the light bar.
  int text_pixels = 0;
  for (int y = 0; y < window.MenuBarHeight(); ++y) {
    for (int x = 0; x < 120; ++x) text_pixels += dark(pixels[static_cast<size_t>(y) * width + x]);
  }
  EXPECT_GT(text_pixels, 40);
  uint32_t bar = pixels[static_cast<size_t>(1) * width + 700];
  EXPECT_FALSE(dark(bar));
  EXPECT_TRUE(dark(pixels[static_cast<size_t>(window.MenuBarHeight() + 100) * width + 400]));  // the picture
}

}  // namespace

namespace {

TEST_F(ProgramTest, MessageBoxesAnswerFromTheKeyboardInTheirOwnLoop) {
  plat::sdl::SdlWindow window;
  plat::Menu menu;
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow(window, menu));
  plat::MessageBoxRequest box;
  box.caption = "終了";
  box.text = "終了してもよろしいですか？";
  box.buttons = plat::BoxButtons::YesNo;
  box.default_no = true;
  struct Case {
    uint8_t key;
    plat::BoxResult answer;
  } cases[] = {{0x1C, plat::BoxResult::No}, {0x15, plat::BoxResult::Yes}, {0x31, plat::BoxResult::No}};
  for (const Case& c : cases) {
    window.PushKeyboardCode(c.key, true);
    window.PushKeyboardCode(c.key, false);
    EXPECT_EQ(plat::ShowMessageBox(box), c.answer) << int(c.key);
  }
}

// A box waits for the player, not for a signal: SIGTERM while it is open
// closes it with its default answer, and the next frame quits in order.
TEST_F(ProgramTest, ASigtermClosesAnOpenBoxWithItsDefaultAnswerThenQuits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(30);  // a box that never closes ends the child instead of the run
        plat::sdl::SdlWindow window;
        plat::Menu menu;
        OpenMainWindow(window, menu);
        plat::InstallQuitSignals();
        plat::MessageBoxRequest box;
        box.caption = "libpng error";
        box.text = "IDAT: invalid distance too far back";
        box.buttons = plat::BoxButtons::YesNo;
        box.default_no = true;
        std::thread signaller([] {
          usleep(200000);
          kill(getpid(), SIGTERM);
        });
        const plat::BoxResult answer = plat::ShowMessageBox(box);
        signaller.join();
        if (answer != plat::BoxResult::No) std::exit(4);
        PumpAndExitByTheQuitRecord();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

TEST_F(ProgramTest, AltEnterTwiceGivesBackTheWindowWithItsMenu) {
  plat::sdl::SdlWindow window;
  ASSERT_TRUE(window.Started());
  MainApp app;
  app.menu = BuildMainMenu();
  app.has_menu = true;
  ASSERT_TRUE(window.CreateMainWindow(kWindowTitle, &app.menu));
  SetMainWindowObject(&app);
  DisplayDevice device;
  ASSERT_EQ(device.Init(800, 600, 24, 0, 0, 0), 0);
  app.device = &device;
  auto frame_size = [&] {
    window.CaptureNextFrame();
    window.EndFrame();
    return std::pair<int, size_t>(window.CapturedWidth(), window.CapturedPixels().size());
  };
  auto windowed = frame_size();
  EXPECT_EQ(windowed, (std::pair<int, size_t>(800, 800u * (600 + window.MenuBarHeight()))));
  DispatchWindowEvent({plat::EventKind::KeyDown, plat::kVkReturn, plat::kModAlt});
  EXPECT_TRUE(window.IsFullscreen());
  EXPECT_FALSE(window.MenuAttached());
  frame_size();
  DispatchWindowEvent({plat::EventKind::KeyDown, plat::kVkReturn, plat::kModAlt});
  EXPECT_FALSE(window.IsFullscreen());
  EXPECT_TRUE(window.MenuAttached());
  EXPECT_EQ(frame_size(), windowed);
  SetMainWindowObject(nullptr);
}

}  // namespace

namespace {

TEST_F(ProgramTest, AMenuItemChosenWithTheMouseBecomesItsCommand) {
  plat::sdl::SdlWindow window;
  plat::Menu menu;
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow(window, menu));
  window.EndFrame();
  int bar = window.MenuBarHeight();
  window.PushMouse(90, bar / 2, -1);  // over "シナリオ"
  window.PushMouse(90, bar / 2, 0);   // opens it
  window.PushMouse(110, bar + 14, -1);
  window.PushMouse(110, bar + 14, 0);  // "タイトルに戻る(X)"
  int32_t command = 0;
  for (int frame = 0; frame < 10 && command == 0; ++frame) {
    window.EndFrame();
    plat::Event event;
    while (window.PollEvent(event)) {
      if (event.kind == plat::EventKind::Command) command = event.a;
    }
  }
  EXPECT_EQ(command, kCmdTitle);
}

TEST_F(ProgramTest, EscapeClosesAnOpenMenuWithoutACommand) {
  plat::sdl::SdlWindow window;
  plat::Menu menu;
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow(window, menu));
  window.EndFrame();
  int bar = window.MenuBarHeight();
  window.PushMouse(20, bar / 2, -1);  // over "システム"
  window.PushMouse(20, bar / 2, 0);   // opens it
  window.PushMouse(40, bar + 14, -1);  // over "描画速度", which opens its submenu
  window.PushKeyboardCode(0x01, true);  // held over the next frames
  // The menu's own loop runs inside these frames until the popups are closed;
  // the game's frames after it do not see the Escape that closed it.
  int32_t command = 0;
  bool seen = false;
  for (int frame = 0; frame < 10; ++frame) {
    window.EndFrame();
    plat::Event event;
    while (window.PollEvent(event)) {
      if (event.kind == plat::EventKind::Command) command = event.a;
      seen |= event.kind == plat::EventKind::KeyDown || event.kind == plat::EventKind::Char;
    }
    seen |= window.KeyState()[0x01] != 0;
  }
  window.PushKeyboardCode(0x01, false);
  EXPECT_EQ(command, 0);
  EXPECT_FALSE(seen);
  EXPECT_FALSE(window.MenuRect(kCmdExit));  // the menu closed
}

}  // namespace

namespace {

// The built program itself, copied beside the sample game's archives and run
// until the game has started ("save" appears), then sent SIGTERM.
class BuiltProgramTest : public ProgramTest {
 protected:
  // False when the program or its archives are not built.
  bool CopyProgram() {
    const fs::path exe = fs::path(VESPRI_BINARY_DIR) / "vespri02trial";
    for (const char* name : {"system.saf", "script.saf", "sound.saf"}) {
      const fs::path built = fs::path(VESPRI_BINARY_DIR) / name;
      if (!fs::exists(built) || !fs::exists(exe)) return false;
      fs::copy_file(built, root / name);
    }
    fs::copy_file(exe, root / "vespri02trial");
    return true;
  }
  // Runs the program under a file-size limit and returns its wait status.
  int RunUntilTheGameStartsThenSigterm(rlim_t file_size_limit = RLIM_INFINITY) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the offscreen driver's leaks, as above
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = file_size_limit;
      setrlimit(RLIMIT_FSIZE, &limit);
      execl((root / "vespri02trial").c_str(), "vespri02trial", static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 600 && !fs::exists(root / "save"); ++i) usleep(50000);
    EXPECT_TRUE(fs::exists(root / "save"));
    usleep(500000);  // past the first write of "save00.dat"
    kill(pid, SIGTERM);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
  }
};

TEST_F(BuiltProgramTest, TheProgramEndsInOrderOnSigtermAndWritesItsIni) {
  if (!CopyProgram()) GTEST_SKIP() << "the program or its archives are not built";
  const int status = RunUntilTheGameStartsThenSigterm();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // the orderly quit's result
  EXPECT_TRUE(fs::exists(root / "vespri02trial.ini"));
}

TEST(ProgramWiring, StartUpFillsTheScreenPresenterHooks) {
  Hooks() = ShellHooks{};
  InstallProgramHooks();
  EXPECT_TRUE(Hooks().screen.InitBlitters.filled());
  // The presenter's start-up, teardown and activation services.
  EXPECT_TRUE(Hooks().screen.ClearSurfaceTable.filled());
  EXPECT_TRUE(Hooks().screen.RestoreLostSurfaces.filled());
  EXPECT_TRUE(Hooks().screen.CreateDrawScreen.filled());
  EXPECT_TRUE(Hooks().screen.DestroyDrawScreen.filled());
  EXPECT_TRUE(Hooks().screen.SetDrawScreenFrameSkip.filled());
  Hooks() = ShellHooks{};
}

TEST(ProgramWiring, StartUpFillsEveryHookAndService) {
  auto unwire = [] {
    Hooks() = ShellHooks{};
    Services() = GameServices{};
    TextLayerHooks() = TextLayerServices{};
    SetActionWaitHooks({});
  };
  unwire();
  // Unwired, every hook and service is listed, each under its own name.
  const std::vector<std::string> unwired = UnfilledProgramHooks();
  ASSERT_EQ(unwired.size(), 58u);
  EXPECT_EQ(std::set<std::string>(unwired.begin(), unwired.end()).size(), unwired.size());
  EXPECT_EQ(unwired.front(), "frame.RunActLevels");
  EXPECT_EQ(unwired[52], "ending.EndingRoll");
  EXPECT_EQ(unwired[53], "text_layer.SystemImage");
  EXPECT_EQ(unwired.back(), "action_wait.Free");
  InstallProgramHooks();
  EXPECT_EQ(UnfilledProgramHooks(), std::vector<std::string>{});
  unwire();
}

}  // namespace

namespace {

// A block of one colour blitted to the main canvas (0xRRGGBB).
void BlitBlock(int x, int y, int w, int h, uint32_t rgb) {
  std::vector<uint32_t> block(static_cast<size_t>(w) * h, 0xFF000000u | rgb);
  plat::MainCanvas()->Blit(x, y, w, h, reinterpret_cast<const uint8_t*>(block.data()), w * 4);
}

void PushExpose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&e);
}

TEST_F(ProgramTest, AFramePresentsOnlyWhenThePictureTheMenuBarOrTheWindowChanged) {
  plat::sdl::SdlWindow window;
  plat::Menu menu;
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow(window, menu));
  auto frame = [&] {
    plat::Event event;
    while (window.PollEvent(event)) {
    }
    window.EndFrame();
  };
  // A new window shows itself; its first events and the menu bar's first
  // layout are shown in its first frames.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_GE(window.Presents(), 1);
  const int bar = window.MenuBarHeight();
  struct Case {
    const char* name;
    std::function<void()> change;
    int presents;
  } cases[] = {
      {"nothing", [] {}, 0},
      {"a block blitted", [] { BlitBlock(100, 100, 16, 16, 0xFF0000); }, 1},
      {"nothing after it", [] {}, 0},
      {"the pointer onto a menu title", [&] { window.PushMouse(90, bar / 2, -1); }, 1},
      {"the pointer resting there", [] {}, 0},
      {"the pointer off the bar", [&] { window.PushMouse(400, bar + 300, -1); }, 1},
      {"the pointer moving over the picture", [&] { window.PushMouse(420, bar + 310, -1); }, 0},
      {"an expose", [] { PushExpose(); }, 1},
      {"full screen", [&] { window.SetFullscreen(true); }, 1},
      {"nothing in full screen", [] {}, 0},
      {"windowed again", [&] { window.SetFullscreen(false); }, 1},
      {"a capture", [&] { window.CaptureNextFrame(); }, 1},
      {"nothing at the end", [] {}, 0},
  };
  for (const Case& c : cases) {
    const int before = window.Presents();
    c.change();
    frame();
    EXPECT_EQ(window.Presents() - before, c.presents) << c.name;
  }
  // Dialogs draw inside a modal loop, their pictures on textures of their own
  // that may change under the same draw data: every pass presents.
  const int before = window.Presents();
  int passes = 0;
  window.RunModal([&] { return ++passes < 3; });
  EXPECT_EQ(window.Presents() - before, 3);
}

TEST_F(ProgramTest, OnlyTheChangedRunsAreUploadedAndThePictureKeepsTheRest) {
  plat::sdl::SdlWindow window;
  plat::Menu menu;
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow(window, menu));
  window.EndFrame();
  struct Block {
    int x, y, w, h;
    uint32_t rgb;
  };
  struct Pixel {
    int x, y;
    uint32_t rgb;
  };
  struct Step {
    std::vector<Block> blocks;
    std::vector<Pixel> shown;
  } steps[] = {
      {{{10, 20, 30, 40, 0xFF0000}, {500, 300, 20, 10, 0x0000FF}},
       {{10, 20, 0xFF0000}, {39, 59, 0xFF0000}, {40, 20, 0}, {10, 60, 0}, {519, 309, 0x0000FF}, {300, 200, 0}}},
      // Inside the first block: the rest of both blocks stays as uploaded before.
      {{{20, 30, 5, 5, 0x00FF00}},
       {{20, 30, 0x00FF00}, {24, 34, 0x00FF00}, {25, 35, 0xFF0000}, {10, 20, 0xFF0000}, {500, 300, 0x0000FF}}},
  };
  for (const Step& step : steps) {
    for (const Block& b : step.blocks) BlitBlock(b.x, b.y, b.w, b.h, b.rgb);
    window.CaptureNextFrame();
    window.EndFrame();
    for (const Pixel& p : step.shown) {
      const size_t at = static_cast<size_t>(p.y + window.MenuBarHeight()) * window.CapturedWidth() + p.x;
      EXPECT_EQ(window.CapturedPixels()[at] & 0xFFFFFF, p.rgb) << p.x << "," << p.y;
    }
  }
}

}  // namespace

namespace {

// Under a file-size limit below the size of "save00.dat", its write fails:
// the game goes on, quits in order, and no temporary is left behind.
TEST_F(BuiltProgramTest, AFileSizeLimitFailsTheSystemDataWriteWithoutKillingTheProgram) {
  if (!CopyProgram()) GTEST_SKIP() << "the program or its archives are not built";
  const int status = RunUntilTheGameStartsThenSigterm(1024);  // "save00.dat" is over 2 KB
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(root / "save00.dat"));
  for (const auto& entry : fs::recursive_directory_iterator(root))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
