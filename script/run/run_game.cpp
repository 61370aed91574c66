// The game run and the game layer's shell hooks.
#include "script/run/run_game.h"

#include <optional>
#include <string>

#include "app/main_window.h"
#include "app/menu_resource.h"
#include "app/shell_hooks.h"
#include "base/exception_handle.h"
#include "script/media/load_image.h"
#include "script/media/system_image.h"
#include "script/run/action_wait_loop.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_reset.h"
#include "script/run/game_services.h"
#include "script/save/save_slot.h"
#include "script/save/system_data.h"
#include "script/state/backlog_list.h"
#include "script/state/game_state.h"
#include "script/state/scene_record.h"
#include "sound/stream_channel.h"
#include "text/glyph_list.h"
#include "text/text_layer_hooks.h"
#include "textscript/script_var.h"

namespace {

// Runs one game from compiling its script to writing the system data, and connects the game layer
// to the shell. RunGame prepares the interpreter and clears the shared records and lists, PlayGame
// shows the title or loads a save and runs the script, and RunGame then writes the data and clears
// the lists again, even after an exception. InstallGameHooks gives the shell and the text layer
// the functions through which they reach this code.
constexpr const char* kBranchTableName = "iv.txt";
constexpr const char* kPrologueSkipLabel = "PRSK";
constexpr const char* kPrologueDoneVariable = "REPR";

// The texts of "#1" and "#2".
const char* HeroName(int which) { return which == 1 ? SystemData.surname : SystemData.givenName; }

// Where a new game starts: the top, or past the prologue when the player
// chose to skip it and the scenario has the label.
int32_t NewGameStartPage(GameInterpreter& game) {
  // -1 stands for the top of the scenario. The skip choice is used up here, whether or not the
  // label was found.
  int32_t page = -1;
  if (SkipPrologue) {
    if (ScriptState* target = game.FindLabelOrRaise(kPrologueSkipLabel)) page = static_cast<int32_t>(target->Page);
    SkipPrologue = 0;
  }
  return page;
}

// Steps 8 to 13 of a run: the title, the start page and the interpreter run.
int32_t PlayGame(GameInterpreter& game, int32_t start_mode) {
  // Reset before the title screen, so a choice left from an earlier run does not count.
  SkipPrologue = 0;
  if (start_mode < 2) {
    const int32_t title = Services().start.TitleScreen();
    if (title == -1) return 1;
    if (title == 0) return 0;
    start_mode = title == 1 ? 0 : title;
  }
  ClearSceneRecords();
  EnableMenuCommand(kCmdTitle, true);
  EnableMenuCommand(kCmdLoad, true);
  StartPage = -1;  // a missing slot file runs from the top, not a stale page
  // Start modes are list index plus 2, and file numbers are list index plus 1: mode 3 is index 1
  // and loads file 2. LoadSaveFile sets StartPage itself.
  if (start_mode >= 2) {
    // A slot that cannot be loaded leads back to the title.
    if (!Services().start.LoadSaveFile(start_mode - 1)) return 1;
  } else {
    StartPage = NewGameStartPage(game);
  }
  ReplayMode = 0;
  const int32_t result = game.Run(StartPage);
  // Done before RunGame writes the system data; a run that ends by an exception does not get here.
  if (GetScriptValue(kPrologueDoneVariable, 0) != 0) SetReadFlag(kPrologueDoneFlag);
  return result;
}

}  // namespace

int32_t RunGame(const char* scenario_name, int32_t start_mode) {
  GameInterpreter game;
  RunningInterpreter = &game;
  // The interpreter is a local object, so the global pointer must be cleared on each way out,
  // including a failed load or compile.
  struct ClearRunning {
    ~ClearRunning() { RunningInterpreter = nullptr; }
  } clear_running;

  // Loading and compiling come before the system data is read; an exception here leaves RunGame
  // without writing any.
  const std::string branches = LoadScriptText(kBranchTableName);
  game.LoadBranchTable(branches, kBranchTableName);
  const std::string scenario = LoadScriptText(scenario_name);
  game.Compile(scenario, scenario_name);

  game.FreeSceneNames();
  LiveVariables.Clear();
  ClearSceneRecords();
  BacklogList.Clear();
  SeenCgList.clear();
  ReadSystemData(game.UnlockedScenes);
  EnableMenuCommand(kCmdTitle, true);

  // The exception is kept until the system data is written and the lists are cleared, then thrown
  // on to the caller.
  std::optional<ExceptionHandle> caught;
  int32_t result = 0;
  try {
    result = PlayGame(game, start_mode);
  } catch (const ExceptionHandle& e) {
    caught = e;
    result = 0;
  }
  WriteSystemData(game.UnlockedScenes);
  game.FreeSceneNames();
  ClearSceneRecords();
  BacklogList.Clear();
  SeenCgList.clear();
  if (caught) throw *caught;
  return result;
}

void ClearGameSnapshot() { ClearVariableSnapshot(); }

void InstallGameHooks(ShellHooks& hooks) {
  InstallActionWait();
  SetHeroNameSource(HeroName);
  TextLayerServices& text = TextLayerHooks();
  text.SystemImage = [] { return SystemImage(); };
  text.IsStreamPlaying = [](int32_t channel) { return IsStreamPlaying(channel); };
  text.StopStream = [](int32_t channel) { StopStream(channel); };
  hooks.game.LoadSystemImage = [] { LoadSystemImage(); };
  hooks.game.ResetGameState = [] { ResetGameState(); };
  hooks.game.RunGame = [](int32_t start_mode) { return RunGame("_start.txt", start_mode); };
  hooks.game.ClearGameSnapshot = [] { ClearGameSnapshot(); };
  hooks.speeds.SetTextSpeed = [](int32_t index) { SetTextSpeed(index); };
  hooks.speeds.SetSkipSpeed = [](int32_t index) { SetSkipSpeed(index); };
  hooks.save_load.SetPendingLoadSlot = [](int32_t slot) { return PrepareSlotLoad(slot); };
}
