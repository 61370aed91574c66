// Services of the game's screens and commands that other parts of the game
// layer provide, grouped by concern: the commands of their own screens, the
// message page's keys, the boxes, and the start of a run. The program fills
// every one; an unfilled service runs its stated default (what a test gets).
#pragma once
#include <cstdint>

#include "app/hook.h"

class GameStatement;
class ScriptState;

// Defaults of the command handlers: the statement passes on; END goes back
// to the title (throws the title request).
ScriptState* PassOn(GameStatement& statement);
ScriptState* BackToTitle(GameStatement& statement);

// Command handlers; each returns the statement to run next.
struct CommandServices {
  Hook<ScriptState*(GameStatement& statement)> Sel{PassOn};
  Hook<ScriptState*(GameStatement& statement)> Ssl{PassOn};
  Hook<ScriptState*(GameStatement& statement)> End{BackToTitle};  // END, END1, END2 by the opcode
};

// The message page's side buttons: the backlog, quick save and quick load.
struct PageKeyServices {
  Hook<void()> BacklogView{DoNothing};
  Hook<int32_t()> QuickSave{Answer<0>};           // 1 when written; default: 0, nothing written
  Hook<int32_t()> FindQuickSaveSlot{Answer<-1>};  // list index, or -1 (the default)
};

struct BoxServices {
  Hook<void(const char* text, uint32_t ms)> NoticeBox{DoNothing};
  Hook<bool(const char* question)> YesNoBox{Answer<false>};  // default: false, "no"
};

// The start of a run: the title screen, or a save file to restore.
struct StartServices {
  // 0 exit, 1 new game, n >= 2 load index n - 2, -1 show the title again.
  // Default: 1, a new game at once.
  Hook<int32_t()> TitleScreen{Answer<1>};
  // Restores a save file (by its number) and sets StartPage; false when the
  // file is malformed (the player has been told). Default: true, nothing to
  // restore.
  Hook<bool(int32_t file_number)> LoadSaveFile{Answer<true>};
};

struct GameServices {
  CommandServices commands;
  PageKeyServices page;
  BoxServices boxes;
  StartServices start;
};

// The one set of services.
GameServices& Services();
