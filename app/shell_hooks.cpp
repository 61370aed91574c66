// The program's shell hooks.
#include "app/shell_hooks.h"

ShellHooks& Hooks() {
  static ShellHooks hooks;
  return hooks;
}

std::vector<const char*> UnfilledNames(std::initializer_list<std::pair<const char*, bool>> hooks) {
  std::vector<const char*> unfilled;
  for (const auto& [name, filled] : hooks) {
    if (!filled) unfilled.push_back(name);
  }
  return unfilled;
}

// Every hook is a std::function of the same size: a hook added to ShellHooks
// fails this until it joins the list below.
static_assert(sizeof(ShellHooks) == 42 * sizeof(std::function<void()>), "every hook is listed in UnfilledHooks");

std::vector<const char*> UnfilledHooks(const ShellHooks& h) {
  return UnfilledNames({
      {"RunActLevels", bool(h.RunActLevels)}, {"UpdateRootView", bool(h.UpdateRootView)},
      {"PaintWindowRoot", bool(h.PaintWindowRoot)}, {"InitMatrixStack", bool(h.InitMatrixStack)},
      {"FreeMatrixStack", bool(h.FreeMatrixStack)}, {"ClearSurfaceTable", bool(h.ClearSurfaceTable)},
      {"RestoreLostSurfaces", bool(h.RestoreLostSurfaces)}, {"InitActs", bool(h.InitActs)},
      {"ShutdownActs", bool(h.ShutdownActs)}, {"InitBlitters", bool(h.InitBlitters)},
      {"CreateRootView", bool(h.CreateRootView)}, {"DestroyRootView", bool(h.DestroyRootView)},
      {"InitSound", bool(h.InitSound)}, {"ShutdownSound", bool(h.ShutdownSound)},
      {"SetMainVolume", bool(h.SetMainVolume)}, {"PreloadSystemSe", bool(h.PreloadSystemSe)},
      {"StopAllStreams", bool(h.StopAllStreams)}, {"ApplySoundSwitches", bool(h.ApplySoundSwitches)},
      {"CreateDrawScreen", bool(h.CreateDrawScreen)}, {"DestroyDrawScreen", bool(h.DestroyDrawScreen)},
      {"SetDrawScreenFrameSkip", bool(h.SetDrawScreenFrameSkip)},
      {"CreateMainWindowView", bool(h.CreateMainWindowView)},
      {"DestroyMainWindowView", bool(h.DestroyMainWindowView)}, {"OpenArchives", bool(h.OpenArchives)},
      {"CloseArchives", bool(h.CloseArchives)}, {"AttachQuitKeyTask", bool(h.AttachQuitKeyTask)},
      {"LoadSystemImage", bool(h.LoadSystemImage)}, {"ResetGameState", bool(h.ResetGameState)},
      {"BrandLogo", bool(h.BrandLogo)}, {"RunGame", bool(h.RunGame)},
      {"ClearGameSnapshot", bool(h.ClearGameSnapshot)}, {"SetTextSpeed", bool(h.SetTextSpeed)},
      {"SetSkipSpeed", bool(h.SetSkipSpeed)}, {"SaveLoadDialog", bool(h.SaveLoadDialog)},
      {"NoticeBox", bool(h.NoticeBox)}, {"SetPendingLoadSlot", bool(h.SetPendingLoadSlot)},
      {"ShowDebugWindow", bool(h.ShowDebugWindow)}, {"FlagDialog", bool(h.FlagDialog)},
      {"SoundSettingsDialog", bool(h.SoundSettingsDialog)}, {"SystemSettingsDialog", bool(h.SystemSettingsDialog)},
      {"HeroNameDialog", bool(h.HeroNameDialog)}, {"ManualViewer", bool(h.ManualViewer)},
  });
}
