// Start-up, the game main loop and the teardown with "exists" flags.
#include "app/app_main.h"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <memory>

#include "app/command_line.h"
#include "app/display_device.h"
#include "app/frame_pump.h"
#include "app/game_input.h"
#include "app/input.h"
#include "app/menu_resource.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "app/shell_reset.h"
#include "base/exception_handle.h"
#include "base/utilities.h"
#include "platform/file_write.h"
#include "platform/font.h"
#include "platform/host_window.h"
#include "platform/modal_loop.h"
#include "platform/quit_signal.h"
#include "platform/single_instance.h"

// Carries the program from the single-instance lock to its exit code in three nested layers.
// ShellMain holds the lock and turns whatever is thrown into a result, RunApp builds the window,
// device, sound and input and takes them down, and GameMain opens the archives and runs the games.
// An ExceptionHandle travels outward: GameMain and RunApp clean up their own layer before they
// throw it on, so the error box comes after the teardown. Settings and options must be read before
// the window and device are made, because both depend on them.
std::string DataRoot;
std::vector<std::string> FontFaceList;
const char* const kWindowTitle = "ヴェスプリ。～ondrel2体験版";

namespace {
constexpr int32_t kGreyedDuringLogo[] = {kCmdSoundSettings, kCmdSystemSettings, kCmdHeroName};
constexpr int32_t kGreyedAtGameStart[] = {kCmdTitle, kCmdSave, kCmdLoad, kCmdDebugWindow, kCmdScenarioBack};

void Fail(const char* text) { MessageBoxF("エラー", "%s", text); }

// Type 1 is the orderly quit, which ends a run without being an error, so nothing is logged for
// it.
void ReportCaught(const ExceptionHandle& e) {
  if (e.Type == 1) return;
  DebugPrint("Exception Error:\n");
  DebugPrint("    Type: %d\n", e.Type);
  DebugPrint("  Source: %s\n", e.Source);
  DebugPrint("    Line: %d\n", e.Line);
  DebugPrint("     Ptr: %p\n", e.Ptr);
  DebugPrint(" Message: %s\n", e.Message);
}

void EnableAll(const int32_t* ids, size_t count, bool enabled) {
  for (size_t i = 0; i < count; ++i) EnableMenuCommand(ids[i], enabled);
}

// What start-up has made so far, so that a failure tears down only that.
struct Made {
  bool device = false;
  bool sound = false;
  bool root_view = false;
  bool draw_screen = false;
  bool window_view = false;
  bool running = false;  // start-up finished: the settings are written back
};

// Vertical faces ("@" names) are not offered.
void CollectFontFaces() {
  // Cleared first because a later run in the same process would otherwise list each face twice.
  FontFaceList.clear();
  for (std::string& face : plat::Fonts().FixedPitchJapaneseFaces()) {
    if (!face.empty() && face[0] != '@') FontFaceList.push_back(std::move(face));
  }
}

// Each game's return value is the next start mode: 0 ends the loop, 1 starts afresh, and 2 or more
// loads a save, so 5 is logged as number 3. Streams are stopped before the mode is tested, which
// covers the last game too.
void GameLoop() {
  int32_t mode = 0;
  do {
    EnableAll(kGreyedAtGameStart, std::size(kGreyedAtGameStart), false);
    if (mode == 0) {
      DebugPrint("Initial Start\n");
    } else if (mode == 1) {
      DebugPrint("Reset Start\n");
    } else {
      DebugPrint("Load Start (number=%d)\n", mode - 2);
    }
    mode = Hooks().game.RunGame(mode);
    Hooks().sound.StopAllStreams();
  } while (mode != 0);
}
}  // namespace

void GameMain() {
  ShellHooks& hooks = Hooks();
  ExceptionHandle saved;
  bool caught = false;
  try {
    // Both paths are relative to the working folder, so RunApp's chdir has to come first.
    DataRoot = FileExists("system.saf") ? "" : "../data/";
    // Loose folders are used only when the start script exists under DataRoot and the archive
    // option is off.
    bool folders = FileExists(DataRoot + "script/data/_start.txt") && !OptionArchive;
    hooks.archives.OpenArchives(DataRoot, folders);
    hooks.sound.PreloadSystemSe();
    hooks.trees.AttachQuitKeyTask();
    hooks.game.LoadSystemImage();
    CollectFontFaces();
    hooks.sound.SetMainVolume(static_cast<int32_t>(CurrentSettings.MainVolume));
    mkdir("save", 0777);  // an existing folder is fine
    hooks.game.ResetGameState();
    EnableAll(kGreyedAtGameStart, std::size(kGreyedAtGameStart), false);
    // These commands stay greyed only while the logo runs; the game-start set stays greyed and
    // GameLoop greys it again before every game.
    EnableAll(kGreyedDuringLogo, std::size(kGreyedDuringLogo), false);
    hooks.game.BrandLogo();
    EnableAll(kGreyedDuringLogo, std::size(kGreyedDuringLogo), true);
    GameLoop();
  } catch (const ExceptionHandle& e) {
    saved = e;
    caught = true;
  }
  // Reached after a normal end and after a caught ExceptionHandle alike. The error is kept in a
  // copy so that the archives are closed before it is thrown on.
  hooks.game.ClearGameSnapshot();
  hooks.sound.StopAllStreams();
  hooks.archives.CloseArchives();
  if (caught) throw saved;
}

ShellApp::~ShellApp() {
  // Unregistered before the window goes, so nothing can look up an object that is being destroyed.
  SetMainWindowObject(nullptr);
  plat::DestroyMainWindow();
}

int32_t ShellApp::RunApp(const std::vector<std::string>& words, const std::string& base_folder) {
  ShellHooks& hooks = Hooks();
  ResetSettings();
  // The words are walked twice. This pass only finds the program path and BaseFolder, which locate
  // the ini file; the ini may add options, so the full parse has to wait until it is loaded.
  if (!ReadProgramPath(words)) return 1;
  // Must follow ReadProgramPath, which sets BaseFolder itself and would overwrite the given
  // folder.
  if (!base_folder.empty()) BaseFolder = base_folder;
  std::string ini = IniPathIn(BaseFolder);
  std::string options = LoadSettings(ini);
  // Runs after LoadSettings so that a -W option overrides the full-screen setting from the ini.
  if (!ParseOptions(AppendOptions(words, options))) return 1;

  menu = BuildMainMenu();
  if (!OptionDebug) menu.DeletePopup(2);
  has_menu = true;
  // The version probe and DisplayDevice::Init both test for the main window, so it has to exist
  // before either is called.
  if (!plat::CreateMainWindow(kWindowTitle, &menu)) {
    Fail("ディスプレイの初期化に失敗しました。");
    return 1;
  }
  SetMainWindowObject(this);
  if (chdir(BaseFolder.c_str()) != 0) DebugPrint("chdir failed: %s\n", BaseFolder.c_str());
  hooks.trees.InitActs();
  Made made;

  uint32_t version = ProbeDirectXVersion();
  DebugPrint("DirectX=%X\n", version);
  if (version < 0x700) {
    Fail("このゲームをプレイするには DirectX7か、それ以上のバーションをインストールする必要があります。");
    return 1;
  }

  auto owned_device = std::make_unique<DisplayDevice>();
  if (owned_device->Init(800, 600, 24, CurrentSettings.FullScreen, 0, RefreshRate) != 0) {
    Fail("ディスプレイの初期化に失敗しました。");
    return 1;
  }
  made.device = true;

  // Captures by reference, so it sees the flags as they stand when it is called: after a failure
  // during set-up or at the end of the run.
  auto teardown = [&] {
    // The window view goes first: its window root must not outlive the window's picture.
    plat::SetRepaintHandler({});
    if (made.window_view) hooks.trees.DestroyMainWindowView();
    if (made.draw_screen) hooks.screen.DestroyDrawScreen();
    draw_screen = false;
    hooks.trees.ShutdownActs();
    if (made.root_view) hooks.trees.DestroyRootView();
    // Must come before the device is reset, since the window state is read from it. A run that
    // failed during start-up leaves the ini file unwritten.
    if (made.running) SaveSettings(ini, owned_device->windowed == 0);
    if (made.device) {
      owned_device->RestoreDisplayMode();
      device = nullptr;
      owned_device.reset();
    }
    if (made.sound) hooks.sound.ShutdownSound();
  };

  try {
    if (owned_device->windowed == 0) plat::SetMenuAttached(false);
    owned_device->ClearBackBuffer(0);
    hooks.screen.InitBlitters(OptionNoMmx != 0);
    hooks.trees.CreateRootView();
    made.root_view = true;

    if (!hooks.sound.InitSound()) {
      owned_device->RestoreDisplayMode();
      return 1;
    }
    made.sound = true;

    if (!InitInput(GameInputParams(OptionMouse ? 1 : 0))) {
      owned_device->RestoreDisplayMode();
      hooks.sound.ShutdownSound();
      return 1;
    }

    hooks.sound.ApplySoundSwitches();
    menu.CheckRadio(kCmdTextSlow, kCmdTextFastest, MessageWaitItem(MessageWait));
    hooks.speeds.SetTextSpeed(MessageWait);
    menu.CheckRadio(kCmdSkipNone, kCmdSkipFastest, MessageSkipItem(MessageSkip));
    hooks.speeds.SetSkipSpeed(MessageSkip);
    hooks.screen.CreateDrawScreen();
    made.draw_screen = true;
  } catch (const ExceptionHandle&) {
    teardown();
    throw;
  }
  made.running = true;

  ExceptionHandle saved;
  bool caught = false;
  try {
    menu.CheckRadio(kCmdSpeedNormal, kCmdSpeedAuto, SkipFrameItem(SkipFrame));
    // A SkipFrame of 3 gives 2, so two frames are skipped for each one painted, and 1 gives 0, a
    // repaint every frame. 0 is the automatic setting: it starts at 1 and the frame pump then
    // adjusts it from the measured paint time.
    FrameSkipCountdown = FrameSkipReload = SkipFrame == 0 ? 1 : SkipFrame - 1;
    hooks.screen.SetDrawScreenFrameSkip(FrameSkipCountdown, FrameSkipReload);
    device = owned_device.get();
    draw_screen = true;
    hooks.trees.CreateMainWindowView();
    made.window_view = true;
    // Installed only once the window view exists, and removed as the first step of the teardown,
    // so a repaint never reaches a missing view.
    plat::SetRepaintHandler([] { Hooks().frame.PaintWindowRoot(true); });
    GameMain();
  } catch (const ExceptionHandle& e) {
    saved = e;
    caught = true;
    ReportCaught(e);
  }
  teardown();
  if (caught) throw saved;
  return 0;
}

int ShellMain(const std::vector<std::string>& words, const std::string& base_folder) {
  switch (plat::AcquireSingleInstance()) {
    case plat::InstanceLock::kTaken:
      break;
    case plat::InstanceLock::kHeldElsewhere:
      // The other copy's window cannot be brought forward from here: say why nothing opens.
      DebugPrint("%sは既に起動しています。\n", kWindowTitle);
      return 0;
    case plat::InstanceLock::kUnavailable:
      DebugPrint("single-instance lock: no safe place for it, started without it\n");
      break;
  }
  // Created only after the early return above, so a second copy does not release a lock it never
  // took. Being declared before app, it is destroyed after it, and the lock outlasts the window on
  // every way out.
  struct ReleaseInstance {
    ~ReleaseInstance() { plat::ReleaseSingleInstance(); }
  } release_instance;
  ResetShellState();
  plat::InstallQuitSignals();
  plat::IgnoreFileSizeSignal();
  Hooks().trees.InitMatrixStack();
  Hooks().screen.ClearSurfaceTable();
  int result = 1;
  auto app = std::make_unique<ShellApp>();
  try {
    result = app->RunApp(words, base_folder);
  } catch (const ExceptionHandle& e) {
    // Destroys the application and its window before the box is shown.
    app.reset();
    if (e.Type != 1) {
      MessageBoxF("ヴェスプリ。～ondrel2体験版 Exception Error",
                  "Type: %d\r\nSource: %s\r\nLine: %d\r\nPtr: %p\r\nMessage: %s", e.Type, e.Source, e.Line, e.Ptr,
                  e.Message);
    }
    result = 1;
  } catch (const std::exception& e) {
    app.reset();
    MessageBoxF("ヴェスプリ。～ondrel2体験版 Exception Error", "%s", e.what());
    result = 1;
  }
  app.reset();
  Hooks().trees.FreeMatrixStack();
  return result;
}
