// The shell's dialog hooks.
#include "script/dialogs/dialog_hooks.h"

#include "app/settings.h"
#include "app/shell_hooks.h"
#include "script/dialogs/audio_control.h"
#include "script/dialogs/debug_window_model.h"
#include "script/dialogs/hero_name_model.h"
#include "script/dialogs/save_load_model.h"
#include "script/dialogs/sound_settings_model.h"
#include "script/dialogs/system_settings_model.h"

void InstallDialogHooks(ShellHooks& hooks) {
  hooks.SaveLoadDialog = SaveLoadDialog;
  hooks.ShowDebugWindow = ShowDebugWindow;
  hooks.FlagDialog = FlagDialog;
  hooks.SoundSettingsDialog = [] { SoundSettingsDialog(); };
  hooks.SystemSettingsDialog = [] { SystemSettingsDialog(); };
  hooks.HeroNameDialog = [] { HeroNameDialog(); };
  hooks.ApplySoundSwitches = [] {
    ApplyBgmVolume(CurrentSettings.EnableBgm != 0);
    ApplyVoiceVolume(CurrentSettings.EnableVoice != 0);
    ApplySeVolume(CurrentSettings.EnableSe != 0);
  };
}
