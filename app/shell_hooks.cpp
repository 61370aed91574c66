// The program's shell hooks and the check that the wiring filled them.
#include "app/shell_hooks.h"

ShellHooks& Hooks() {
  static ShellHooks hooks;
  return hooks;
}

// A hook added to a group fails these until it joins the list below.
static_assert(sizeof(FrameHooks) == 3 * kHookSize);
static_assert(sizeof(TreeHooks) == 9 * kHookSize);
static_assert(sizeof(ScreenHooks) == 6 * kHookSize);
static_assert(sizeof(SoundHooks) == 6 * kHookSize);
static_assert(sizeof(ArchiveHooks) == 2 * kHookSize);
static_assert(sizeof(GameHooks) == 5 * kHookSize);
static_assert(sizeof(SpeedHooks) == 2 * kHookSize);
static_assert(sizeof(SaveLoadHooks) == 3 * kHookSize);
static_assert(sizeof(DialogHooks) == 6 * kHookSize);
static_assert(sizeof(ShellHooks) == 42 * kHookSize, "a new group joins the list below");

std::vector<const char*> UnfilledHooks(const ShellHooks& h) {
  return UnfilledNames({
      {"frame.RunActLevels", h.frame.RunActLevels.filled()},
      {"frame.UpdateRootView", h.frame.UpdateRootView.filled()},
      {"frame.PaintWindowRoot", h.frame.PaintWindowRoot.filled()},
      {"trees.InitMatrixStack", h.trees.InitMatrixStack.filled()},
      {"trees.FreeMatrixStack", h.trees.FreeMatrixStack.filled()},
      {"trees.InitActs", h.trees.InitActs.filled()},
      {"trees.ShutdownActs", h.trees.ShutdownActs.filled()},
      {"trees.AttachQuitKeyTask", h.trees.AttachQuitKeyTask.filled()},
      {"trees.CreateRootView", h.trees.CreateRootView.filled()},
      {"trees.DestroyRootView", h.trees.DestroyRootView.filled()},
      {"trees.CreateMainWindowView", h.trees.CreateMainWindowView.filled()},
      {"trees.DestroyMainWindowView", h.trees.DestroyMainWindowView.filled()},
      {"screen.InitBlitters", h.screen.InitBlitters.filled()},
      {"screen.ClearSurfaceTable", h.screen.ClearSurfaceTable.filled()},
      {"screen.RestoreLostSurfaces", h.screen.RestoreLostSurfaces.filled()},
      {"screen.CreateDrawScreen", h.screen.CreateDrawScreen.filled()},
      {"screen.DestroyDrawScreen", h.screen.DestroyDrawScreen.filled()},
      {"screen.SetDrawScreenFrameSkip", h.screen.SetDrawScreenFrameSkip.filled()},
      {"sound.InitSound", h.sound.InitSound.filled()},
      {"sound.ShutdownSound", h.sound.ShutdownSound.filled()},
      {"sound.SetMainVolume", h.sound.SetMainVolume.filled()},
      {"sound.PreloadSystemSe", h.sound.PreloadSystemSe.filled()},
      {"sound.StopAllStreams", h.sound.StopAllStreams.filled()},
      {"sound.ApplySoundSwitches", h.sound.ApplySoundSwitches.filled()},
      {"archives.OpenArchives", h.archives.OpenArchives.filled()},
      {"archives.CloseArchives", h.archives.CloseArchives.filled()},
      {"game.LoadSystemImage", h.game.LoadSystemImage.filled()},
      {"game.ResetGameState", h.game.ResetGameState.filled()},
      {"game.BrandLogo", h.game.BrandLogo.filled()},
      {"game.RunGame", h.game.RunGame.filled()},
      {"game.ClearGameSnapshot", h.game.ClearGameSnapshot.filled()},
      {"speeds.SetTextSpeed", h.speeds.SetTextSpeed.filled()},
      {"speeds.SetSkipSpeed", h.speeds.SetSkipSpeed.filled()},
      {"save_load.SaveLoadDialog", h.save_load.SaveLoadDialog.filled()},
      {"save_load.SetPendingLoadSlot", h.save_load.SetPendingLoadSlot.filled()},
      {"save_load.NoticeBox", h.save_load.NoticeBox.filled()},
      {"dialogs.ShowDebugWindow", h.dialogs.ShowDebugWindow.filled()},
      {"dialogs.FlagDialog", h.dialogs.FlagDialog.filled()},
      {"dialogs.SoundSettingsDialog", h.dialogs.SoundSettingsDialog.filled()},
      {"dialogs.SystemSettingsDialog", h.dialogs.SystemSettingsDialog.filled()},
      {"dialogs.HeroNameDialog", h.dialogs.HeroNameDialog.filled()},
      {"dialogs.ManualViewer", h.dialogs.ManualViewer.filled()},
  });
}
