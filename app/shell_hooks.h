// Services of the layers above the shell, grouped by concern. The shell is the
// bottom engine layer, so it reaches them through these hooks, which the
// program's wiring fills; the program refuses to start while one is unfilled.
// An unfilled hook runs its stated default (what a test's partial shell gets):
// DoNothing unless an answer is named. Each group names the Install function
// (in the layer that provides it) that fills it.
#pragma once
#include <cstdint>
#include <string>

#include "base/hook.h"

// The frame pump: the task tree, the widget tree, the paint tree. Filled by
// InstallTreeHooks (widget/tree_hooks.h).
struct FrameHooks {
  static constexpr const char* kGroup = "frame";
  Hook<void(int32_t from, int32_t to)> RunActLevels{"RunActLevels", DoNothing};  // to = -1 means 15
  Hook<void()> UpdateRootView{"UpdateRootView", DoNothing};
  // Paints the main window view's root: its dirty tiles, or with full the
  // whole root after invalidating it (an exposed window).
  Hook<void(bool full)> PaintWindowRoot{"PaintWindowRoot", DoNothing};
};

// Start-up and teardown of the matrix stack, the task tree, the root view and
// the main window view, and the quit-key task. Filled by InstallTreeHooks
// (widget/tree_hooks.h).
struct TreeHooks {
  static constexpr const char* kGroup = "trees";
  Hook<void()> InitMatrixStack{"InitMatrixStack", DoNothing};
  Hook<void()> FreeMatrixStack{"FreeMatrixStack", DoNothing};
  Hook<void()> InitActs{"InitActs", DoNothing};
  Hook<void()> ShutdownActs{"ShutdownActs", DoNothing};
  Hook<void()> AttachQuitKeyTask{"AttachQuitKeyTask", DoNothing};  // QuitKeyAct on task level 0
  Hook<void()> CreateRootView{"CreateRootView", DoNothing};
  Hook<void()> DestroyRootView{"DestroyRootView", DoNothing};
  Hook<void()> CreateMainWindowView{"CreateMainWindowView", DoNothing};  // attaches its window root, black background
  Hook<void()> DestroyMainWindowView{"DestroyMainWindowView", DoNothing};
};

// The screen presenter: blit tables, the surface table, the draw screen.
// Filled by scr::InstallScreenHooks (presenter/screen_hooks.h).
struct ScreenHooks {
  static constexpr const char* kGroup = "screen";
  Hook<void(bool plain_routines)> InitBlitters{"InitBlitters", DoNothing};  // true with "-M"
  Hook<void()> ClearSurfaceTable{"ClearSurfaceTable", DoNothing};
  // Window activation: surfaces lost while inactive are rebuilt.
  Hook<void()> RestoreLostSurfaces{"RestoreLostSurfaces", DoNothing};
  Hook<void()> CreateDrawScreen{"CreateDrawScreen", DoNothing};
  Hook<void()> DestroyDrawScreen{"DestroyDrawScreen", DoNothing};
  Hook<void(int32_t countdown, int32_t reload)> SetDrawScreenFrameSkip{"SetDrawScreenFrameSkip", DoNothing};
};

// Filled by InstallSoundHooks (sound/sound_hooks.h), ApplySoundSwitches by
// InstallDialogHooks (script/dialogs/dialog_hooks.h).
struct SoundHooks {
  static constexpr const char* kGroup = "sound";
  // False when start-up failed (after its own message box). Default: true,
  // started with nothing to start.
  Hook<bool()> InitSound{"InitSound", Answer<true>};
  Hook<void()> ShutdownSound{"ShutdownSound", DoNothing};
  Hook<void(int32_t percent)> SetMainVolume{"SetMainVolume", DoNothing};  // MainVolume, 0-100
  Hook<void()> PreloadSystemSe{"PreloadSystemSe", DoNothing};
  Hook<void()> StopAllStreams{"StopAllStreams", DoNothing};
  Hook<void()> ApplySoundSwitches{"ApplySoundSwitches", DoNothing};  // EnableBgm, EnableVoice, EnableSe
};

// Filled by InstallProgramHooks (program/program.h).
struct ArchiveHooks {
  static constexpr const char* kGroup = "archives";
  // Opens the three archives under data_root ("" or "../data/"); loose script
  // folders when use_folders. Throws the archive error record.
  Hook<void(const std::string& data_root, bool use_folders)> OpenArchives{"OpenArchives", DoNothing};
  Hook<void()> CloseArchives{"CloseArchives", DoNothing};  // system, script, sound in that order
};

// The game layer's start-up, the game runs and their end. Filled by
// InstallGameHooks (script/run/run_game.h), BrandLogo by InstallTitleServices
// (script/run/title_services.h).
struct GameHooks {
  static constexpr const char* kGroup = "game";
  Hook<void()> LoadSystemImage{"LoadSystemImage", DoNothing};
  // The game layer as a fresh start has it: read flags cleared, default hero
  // names, no records or lists of an earlier game.
  Hook<void()> ResetGameState{"ResetGameState", DoNothing};
  Hook<void()> BrandLogo{"BrandLogo", DoNothing};
  // One game; returns the next start mode (0 ends the program). Default: 0.
  Hook<int32_t(int32_t start_mode)> RunGame{"RunGame", Answer<0>};
  Hook<void()> ClearGameSnapshot{"ClearGameSnapshot", DoNothing};
};

// The message speeds, from the settings at start-up and the menu's radio items.
// Filled by InstallGameHooks (script/run/run_game.h).
struct SpeedHooks {
  static constexpr const char* kGroup = "speeds";
  Hook<void(int32_t index)> SetTextSpeed{"SetTextSpeed", DoNothing};
  Hook<void(int32_t index)> SetSkipSpeed{"SetSkipSpeed", DoNothing};
};

// Saving and loading from the menu and the title. Filled by
// InstallDialogHooks (script/dialogs/dialog_hooks.h), SetPendingLoadSlot by
// InstallGameHooks (script/run/run_game.h), NoticeBox by
// InstallGameplayServices (script/run/gameplay_services.h).
struct SaveLoadHooks {
  static constexpr const char* kGroup = "save_load";
  // 0 save, 1 load; the slot chosen or -1. Default: -1, nothing chosen.
  Hook<int32_t(int32_t mode)> SaveLoadDialog{"SaveLoadDialog", Answer<-1>};
  // False when the slot cannot be loaded (the player has been told). Default:
  // true, the load goes ahead.
  Hook<bool(int32_t slot)> SetPendingLoadSlot{"SetPendingLoadSlot", Answer<true>};
  Hook<void(const char* text, uint32_t ms)> NoticeBox{"NoticeBox", DoNothing};
};

// The dialogs the menu and the title open. Filled by InstallDialogHooks
// (script/dialogs/dialog_hooks.h), ManualViewer by InstallTitleServices
// (script/run/title_services.h).
struct DialogHooks {
  static constexpr const char* kGroup = "dialogs";
  Hook<void(int32_t show)> ShowDebugWindow{"ShowDebugWindow", DoNothing};
  Hook<void()> FlagDialog{"FlagDialog", DoNothing};
  Hook<void()> SoundSettingsDialog{"SoundSettingsDialog", DoNothing};
  Hook<void()> SystemSettingsDialog{"SystemSettingsDialog", DoNothing};
  Hook<void()> HeroNameDialog{"HeroNameDialog", DoNothing};
  Hook<void()> ManualViewer{"ManualViewer", DoNothing};
};

struct ShellHooks {
  FrameHooks frame;
  TreeHooks trees;
  ScreenHooks screen;
  SoundHooks sound;
  ArchiveHooks archives;
  GameHooks game;
  SpeedHooks speeds;
  SaveLoadHooks save_load;
  DialogHooks dialogs;
};

// The one set of hooks of the program.
ShellHooks& Hooks();
