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

// Connects the shell's hooks to the dialogs and to the volume functions. The hero name lambda
// drops that dialog's result. The sound hook reads the enable switches from CurrentSettings when
// it is called, not when it is installed, so it applies their values of that moment.
void InstallDialogHooks(ShellHooks& hooks) {
  hooks.save_load.SaveLoadDialog = SaveLoadDialog;
  hooks.dialogs.ShowDebugWindow = ShowDebugWindow;
  hooks.dialogs.FlagDialog = FlagDialog;
  hooks.dialogs.SoundSettingsDialog = [] { SoundSettingsDialog(); };
  hooks.dialogs.SystemSettingsDialog = [] { SystemSettingsDialog(); };
  hooks.dialogs.HeroNameDialog = [] { HeroNameDialog(); };
  hooks.sound.ApplySoundSwitches = [] {
    ApplyBgmVolume(CurrentSettings.EnableBgm != 0);
    ApplyVoiceVolume(CurrentSettings.EnableVoice != 0);
    ApplySeVolume(CurrentSettings.EnableSe != 0);
  };
}
