// Services of the game's screens and commands that other parts of the game
// layer provide: the choices, the selection screen and the endings, the
// backlog view, quick save and load, the boxes, the title screen and the
// save slot loader. An empty hook is "not there": the callers say what
// happens then.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class GameStatement;
class ScriptState;

struct GameServices {
  // Command handlers; each returns the statement to run next. Empty: the
  // statement passes on (END: back to the title).
  std::function<ScriptState*(GameStatement& statement)> Sel;
  std::function<ScriptState*(GameStatement& statement)> Ssl;
  std::function<ScriptState*(GameStatement& statement)> End;  // END, END1, END2 by the opcode

  std::function<void()> BacklogView;
  std::function<int32_t()> QuickSave;          // 1 when written
  std::function<int32_t()> FindQuickSaveSlot;  // list index, or -1
  std::function<void(const char* text, uint32_t ms)> NoticeBox;
  std::function<bool(const char* question)> YesNoBox;
  // 0 exit, 1 new game, n >= 2 load index n - 2, -1 show the title again.
  // Empty: a new game at once.
  std::function<int32_t()> TitleScreen;
  // Restores a save file (by its number) and sets StartPage; false when the
  // file is malformed (the player has been told).
  std::function<bool(int32_t file_number)> LoadSaveFile;
};

// The one set of services.
GameServices& Services();

// The names of the services that are empty, in declaration order.
std::vector<const char*> UnfilledServices(const GameServices& services);
