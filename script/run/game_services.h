// Services of the game's screens and commands that other parts of the game
// layer provide, grouped by concern: the commands of their own screens, the
// message page's keys, the boxes, the start of a run and the ending roll. The
// program fills every one; an unfilled service runs its stated default (what a
// test gets). Each group names the Install function that fills it.
#pragma once
#include <cstdint>

#include "base/hook.h"

class GameStatement;
class ScriptState;

// Defaults of the command handlers: the statement passes on; END goes back
// to the title (throws the title request).
ScriptState* PassOn(GameStatement& statement);
ScriptState* BackToTitle(GameStatement& statement);

// Command handlers; each returns the statement to run next. Filled by
// InstallGameplayServices (script/run/gameplay_services.h).
struct CommandServices {
  static constexpr const char* kGroup = "commands";
  Hook<ScriptState*(GameStatement& statement)> Sel{"Sel", PassOn};
  Hook<ScriptState*(GameStatement& statement)> Ssl{"Ssl", PassOn};
  Hook<ScriptState*(GameStatement& statement)> End{"End", BackToTitle};  // END, END1, END2 by the opcode
};

// The message page's side buttons: the backlog, quick save and quick load.
// Filled by InstallGameplayServices (script/run/gameplay_services.h).
struct PageKeyServices {
  static constexpr const char* kGroup = "page";
  Hook<void()> BacklogView{"BacklogView", DoNothing};
  Hook<int32_t()> QuickSave{"QuickSave", Answer<0>};                   // 1 when written; default: 0, nothing written
  Hook<int32_t()> FindQuickSaveSlot{"FindQuickSaveSlot", Answer<-1>};  // list index, or -1 (the default)
};

// Filled by InstallGameplayServices (script/run/gameplay_services.h).
struct BoxServices {
  static constexpr const char* kGroup = "boxes";
  Hook<void(const char* text, uint32_t ms)> NoticeBox{"NoticeBox", DoNothing};
  Hook<bool(const char* question)> YesNoBox{"YesNoBox", Answer<false>};  // default: false, "no"
};

// The start of a run: the title screen, or a save file to restore. Filled by
// InstallTitleServices (script/run/title_services.h), LoadSaveFile by
// InstallGameplayServices (script/run/gameplay_services.h).
struct StartServices {
  static constexpr const char* kGroup = "start";
  // 0 exit, 1 new game, n >= 2 load index n - 2, -1 show the title again.
  // Default: 1, a new game at once.
  Hook<int32_t()> TitleScreen{"TitleScreen", Answer<1>};
  // Restores a save file (by its number) and sets StartPage; false when the
  // file is malformed (the player has been told). Default: true, nothing to
  // restore.
  Hook<bool(int32_t file_number)> LoadSaveFile{"LoadSaveFile", Answer<true>};
};

// The roll that END and END2 run after their fade. Filled by
// InstallTitleServices (script/run/title_services.h).
struct EndingServices {
  static constexpr const char* kGroup = "ending";
  Hook<void()> EndingRoll{"EndingRoll", DoNothing};
};

struct GameServices {
  CommandServices commands;
  PageKeyServices page;
  BoxServices boxes;
  StartServices start;
  EndingServices ending;
};

// The one set of services.
GameServices& Services();
