// The game services, their defaults and the check that every one is filled.
#include "script/run/game_services.h"

#include "app/exception_handle.h"
#include "script/run/game_interpreter.h"

ScriptState* PassOn(GameStatement& statement) { return statement.Next(); }
ScriptState* BackToTitle(GameStatement&) { throw ScriptException{kRequestTitle}; }

GameServices& Services() {
  static GameServices services;
  return services;
}

// A service added to a group fails these until it joins the list below.
static_assert(sizeof(CommandServices) == 3 * kHookSize);
static_assert(sizeof(PageKeyServices) == 3 * kHookSize);
static_assert(sizeof(BoxServices) == 2 * kHookSize);
static_assert(sizeof(StartServices) == 2 * kHookSize);
static_assert(sizeof(GameServices) == 10 * kHookSize, "a new group joins the list below");

std::vector<const char*> UnfilledServices(const GameServices& s) {
  return UnfilledNames({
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
  });
}
