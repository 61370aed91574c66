// Services of the layers above the shell. The shell is the bottom engine
// layer, so it reaches them through these hooks, which the program's wiring
// fills; the program checks at start-up that every one is filled. An empty
// hook (a test's partial shell) is skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct ShellHooks {
  // Frame pump (the task tree, the widget tree, the paint tree).
  std::function<void(int32_t from, int32_t to)> RunActLevels;  // to = -1 means 15
  std::function<void()> UpdateRootView;
  // Paints the main window view's root: its dirty tiles, or with full the
  // whole root after invalidating it (an exposed window).
  std::function<void(bool full)> PaintWindowRoot;

  // Start-up and teardown, in the order the shell calls them.
  std::function<void()> InitMatrixStack;
  std::function<void()> FreeMatrixStack;
  std::function<void()> ClearSurfaceTable;
  // Window activation: surfaces lost while inactive are rebuilt.
  std::function<void()> RestoreLostSurfaces;
  std::function<void()> InitActs;
  std::function<void()> ShutdownActs;
  std::function<void(bool plain_routines)> InitBlitters;  // true with "-M"
  std::function<void()> CreateRootView;
  std::function<void()> DestroyRootView;
  // Sound: returns false when start-up failed (after its own message box).
  std::function<bool()> InitSound;
  std::function<void()> ShutdownSound;
  std::function<void(int32_t percent)> SetMainVolume;  // MainVolume, 0-100
  std::function<void()> PreloadSystemSe;
  std::function<void()> StopAllStreams;
  std::function<void()> ApplySoundSwitches;  // EnableBgm, EnableVoice, EnableSe
  std::function<void()> CreateDrawScreen;
  std::function<void()> DestroyDrawScreen;
  std::function<void(int32_t countdown, int32_t reload)> SetDrawScreenFrameSkip;
  std::function<void()> CreateMainWindowView;  // attaches its window root, black background
  std::function<void()> DestroyMainWindowView;
  // Archives: opens the three archives under data_root ("" or "../data/");
  // loose script folders when use_folders. Throws the archive error record.
  std::function<void(const std::string& data_root, bool use_folders)> OpenArchives;
  std::function<void()> CloseArchives;  // system, script, sound in that order
  std::function<void()> AttachQuitKeyTask;  // QuitKeyAct on task level 0
  std::function<void()> LoadSystemImage;
  // The game layer as a fresh start has it: read flags cleared, default hero
  // names, no records or lists of an earlier game.
  std::function<void()> ResetGameState;
  std::function<void()> BrandLogo;
  // One game; returns the next start mode (0 ends the program).
  std::function<int32_t(int32_t start_mode)> RunGame;
  std::function<void()> ClearGameSnapshot;

  // Menu commands and their dialogs.
  std::function<void(int32_t index)> SetTextSpeed;
  std::function<void(int32_t index)> SetSkipSpeed;
  std::function<int32_t(int32_t mode)> SaveLoadDialog;  // 0 save, 1 load; slot or -1
  std::function<void(const char* text, uint32_t ms)> NoticeBox;
  // False when the slot cannot be loaded (the player has been told).
  std::function<bool(int32_t slot)> SetPendingLoadSlot;
  std::function<void(int32_t show)> ShowDebugWindow;
  std::function<void()> FlagDialog;
  std::function<void()> SoundSettingsDialog;
  std::function<void()> SystemSettingsDialog;
  std::function<void()> HeroNameDialog;
  std::function<void()> ManualViewer;
};

// The one set of hooks of the program.
ShellHooks& Hooks();

// The names of the hooks that are empty, in the order given.
std::vector<const char*> UnfilledNames(std::initializer_list<std::pair<const char*, bool>> hooks);
// The names of the shell's hooks that are empty, in declaration order.
std::vector<const char*> UnfilledHooks(const ShellHooks& hooks);

// Calls a hook when it is there.
template <typename Hook, typename... Args>
void CallHook(const Hook& hook, Args... args) {
  if (hook) hook(args...);
}
