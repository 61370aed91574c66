// The check that the program's wiring fills every shell hook, game service,
// text layer service and action-wait hook: the program refuses to start while
// one is unfilled.
#include "program/program.h"

#include "app/shell_hooks.h"
#include "paint/text_layer_hooks.h"
#include "script/run/game_services.h"
#include "textscript/action_wait.h"

// Every hook has the same size: a hook added to a group fails these until it
// joins the list below.
static_assert(sizeof(ShellHooks) == 42 * kHookSize, "every shell hook is listed");
// The ten are three commands, three page entries, two boxes and two start entries of the list
// below. The assertion compares sizes only, so it notices a hook that is added or removed; keeping
// each name in step with the member tested beside it is up to whoever edits the list.
static_assert(sizeof(GameServices) == 10 * kHookSize, "every game service is listed");
// These three hooks sit directly in their struct, without inner groups, so the list gives them the
// made-up prefix "text_layer".
static_assert(sizeof(TextLayerServices) == 3 * kHookSize, "every text layer service is listed");
// A plain data field added to the struct would change its size as well and stop the build, so the
// struct has to stay made of hooks alone.
static_assert(sizeof(ActionWaitHooks) == 2 * kHookSize, "every action-wait hook is listed");

// Asks each hook whether it is filled and leaves the picking of names to UnfilledNames. The states
// are read at the moment of the call, so InstallProgramHooks has to run first; before that, the
// result lists hooks that the wiring has yet to fill. The names passed are string literals, so
// pointers to them stay valid until the program ends.
std::vector<const char*> UnfilledProgramHooks() {
  const ShellHooks& h = Hooks();
  const GameServices& s = Services();
  const TextLayerServices& t = TextLayerHooks();
  const ActionWaitHooks& a = GetActionWaitHooks();
  // Each row pairs a name with the state of the same member. A new row goes where its member is
  // declared, since the header promises declaration order. The group prefix matters to the reader
  // of the result: save_load.NoticeBox and boxes.NoticeBox are separate hooks, and one can be
  // filled while the other is not.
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
      {"commands.Sel", s.commands.Sel.filled()},
      {"commands.Ssl", s.commands.Ssl.filled()},
      {"commands.End", s.commands.End.filled()},
      {"page.BacklogView", s.page.BacklogView.filled()},
      {"page.QuickSave", s.page.QuickSave.filled()},
      {"page.FindQuickSaveSlot", s.page.FindQuickSaveSlot.filled()},
      {"boxes.NoticeBox", s.boxes.NoticeBox.filled()},
      {"boxes.YesNoBox", s.boxes.YesNoBox.filled()},
      {"start.TitleScreen", s.start.TitleScreen.filled()},
      {"start.LoadSaveFile", s.start.LoadSaveFile.filled()},
      {"text_layer.SystemImage", t.SystemImage.filled()},
      {"text_layer.IsStreamPlaying", t.IsStreamPlaying.filled()},
      {"text_layer.StopStream", t.StopStream.filled()},
      {"action_wait.WaitFrame", a.WaitFrame.filled()},
      {"action_wait.Free", a.Free.filled()},
  });
}
