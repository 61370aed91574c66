// Services of the layers above the shell, grouped by concern. The shell is the
// bottom engine layer, so it reaches them through these hooks, which the
// program's wiring fills; the program refuses to start while one is unfilled.
// An unfilled hook runs its stated default (what a test's partial shell gets):
// DoNothing unless an answer is named.
#pragma once
#include <cstdint>
#include <string>

#include "app/hook.h"

// The frame pump: the task tree, the widget tree, the paint tree.
struct FrameHooks {
  Hook<void(int32_t from, int32_t to)> RunActLevels{DoNothing};  // to = -1 means 15
  Hook<void()> UpdateRootView{DoNothing};
  // Paints the main window view's root: its dirty tiles, or with full the
  // whole root after invalidating it (an exposed window).
  Hook<void(bool full)> PaintWindowRoot{DoNothing};
};

// Start-up and teardown of the matrix stack, the task tree, the root view and
// the main window view, and the quit-key task.
struct TreeHooks {
  Hook<void()> InitMatrixStack{DoNothing};
  Hook<void()> FreeMatrixStack{DoNothing};
  Hook<void()> InitActs{DoNothing};
  Hook<void()> ShutdownActs{DoNothing};
  Hook<void()> AttachQuitKeyTask{DoNothing};  // QuitKeyAct on task level 0
  Hook<void()> CreateRootView{DoNothing};
  Hook<void()> DestroyRootView{DoNothing};
  Hook<void()> CreateMainWindowView{DoNothing};  // attaches its window root, black background
  Hook<void()> DestroyMainWindowView{DoNothing};
};

// The screen presenter: blit tables, the surface table, the draw screen.
struct ScreenHooks {
  Hook<void(bool plain_routines)> InitBlitters{DoNothing};  // true with "-M"
  Hook<void()> ClearSurfaceTable{DoNothing};
  // Window activation: surfaces lost while inactive are rebuilt.
  Hook<void()> RestoreLostSurfaces{DoNothing};
  Hook<void()> CreateDrawScreen{DoNothing};
  Hook<void()> DestroyDrawScreen{DoNothing};
  Hook<void(int32_t countdown, int32_t reload)> SetDrawScreenFrameSkip{DoNothing};
};

struct SoundHooks {
  // False when start-up failed (after its own message box). Default: true,
  // started with nothing to start.
  Hook<bool()> InitSound{Answer<true>};
  Hook<void()> ShutdownSound{DoNothing};
  Hook<void(int32_t percent)> SetMainVolume{DoNothing};  // MainVolume, 0-100
  Hook<void()> PreloadSystemSe{DoNothing};
  Hook<void()> StopAllStreams{DoNothing};
  Hook<void()> ApplySoundSwitches{DoNothing};  // EnableBgm, EnableVoice, EnableSe
};

struct ArchiveHooks {
  // Opens the three archives under data_root ("" or "../data/"); loose script
  // folders when use_folders. Throws the archive error record.
  Hook<void(const std::string& data_root, bool use_folders)> OpenArchives{DoNothing};
  Hook<void()> CloseArchives{DoNothing};  // system, script, sound in that order
};

// The game layer's start-up, the game runs and their end.
struct GameHooks {
  Hook<void()> LoadSystemImage{DoNothing};
  // The game layer as a fresh start has it: read flags cleared, default hero
  // names, no records or lists of an earlier game.
  Hook<void()> ResetGameState{DoNothing};
  Hook<void()> BrandLogo{DoNothing};
  // One game; returns the next start mode (0 ends the program). Default: 0.
  Hook<int32_t(int32_t start_mode)> RunGame{Answer<0>};
  Hook<void()> ClearGameSnapshot{DoNothing};
};

// The message speeds, from the settings at start-up and the menu's radio items.
struct SpeedHooks {
  Hook<void(int32_t index)> SetTextSpeed{DoNothing};
  Hook<void(int32_t index)> SetSkipSpeed{DoNothing};
};

// Saving and loading from the menu and the title.
struct SaveLoadHooks {
  // 0 save, 1 load; the slot chosen or -1. Default: -1, nothing chosen.
  Hook<int32_t(int32_t mode)> SaveLoadDialog{Answer<-1>};
  // False when the slot cannot be loaded (the player has been told). Default:
  // true, the load goes ahead.
  Hook<bool(int32_t slot)> SetPendingLoadSlot{Answer<true>};
  Hook<void(const char* text, uint32_t ms)> NoticeBox{DoNothing};
};

// The dialogs the menu and the title open.
struct DialogHooks {
  Hook<void(int32_t show)> ShowDebugWindow{DoNothing};
  Hook<void()> FlagDialog{DoNothing};
  Hook<void()> SoundSettingsDialog{DoNothing};
  Hook<void()> SystemSettingsDialog{DoNothing};
  Hook<void()> HeroNameDialog{DoNothing};
  Hook<void()> ManualViewer{DoNothing};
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
