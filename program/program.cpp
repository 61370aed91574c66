// Wiring of the engine layers into the shell.
#include "program/program.h"

#include "app/app_main.h"
#include "app/shell_hooks.h"
#include "archive/archive.h"
#include "base/exception_handle.h"
#include "platform/freetype/font_freetype.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/start_window.h"
#include "presenter/screen_hooks.h"
#include "script/dialogs/dialog_hooks.h"
#include "script/run/game_services.h"
#include "script/run/gameplay_services.h"
#include "script/run/run_game.h"
#include "script/run/title_services.h"
#include "sound/sound_hooks.h"
#include "widget/tree_hooks.h"

namespace {
// Starts the window and audio, wires the layers into the shell's hooks, checks that none is empty
// and only then enters the shell. The archive hooks share three global archive pointers:
// OpenArchives sets them, and CloseArchives closes each one through this helper, which nulls it so
// that no pointer to a closed archive remains.
void CloseAndForget(Archive*& archive) {
  CloseArchive(archive);
  archive = nullptr;
}
}  // namespace

void InstallProgramHooks() {
  plat::SetDefaultFontBackend(&plat::FreeTypeFonts());
  ShellHooks& hooks = Hooks();
  InstallTreeHooks(hooks);
  InstallSoundHooks(hooks);
  InstallGameHooks(hooks);
  scr::InstallScreenHooks(hooks);
  InstallGameplayServices(Services(), hooks);
  InstallTitleServices(Services(), hooks);
  InstallDialogHooks(hooks);
  // The root is joined without a separator, so it must be empty or end in one: "game/" gives
  // "game/system.saf". The folders flag affects only scripts and sounds; the system archive is
  // opened from its .saf either way.
  hooks.archives.OpenArchives = [](const std::string& root, bool folders) {
    SystemArchive = OpenArchive5((root + "system.saf").c_str());
    if (folders) {
      ScriptArchive = OpenArchiveFolder((root + "script/data").c_str());
      SoundArchive = OpenArchiveFolder((root + "script/sound").c_str());
    } else {
      ScriptArchive = OpenArchive5((root + "script.saf").c_str());
      SoundArchive = OpenArchive5((root + "sound.saf").c_str());
    }
  };
  hooks.archives.CloseArchives = [] {
    CloseAndForget(SystemArchive);
    CloseAndForget(ScriptArchive);
    CloseAndForget(SoundArchive);
  };
}

int RunProgram(const std::vector<std::string>& words, const std::string& base_folder) {
  // Held in a local so that the window backend lives until ShellMain has returned.
  std::unique_ptr<plat::WindowBackend> window = plat::sdl::StartSdlWindow();
  plat::sdl::InstallSdlAudioOutput();
  InstallProgramHooks();
  const std::vector<std::string> unfilled = UnfilledProgramHooks();
  // Prints all the empty hooks before giving up, so one run shows the complete list.
  for (const std::string& name : unfilled) {
    DebugPrint("the program's wiring leaves the hook %s empty\n", name.c_str());
  }
  if (!unfilled.empty()) return 1;
  return ShellMain(words, base_folder);
}
