// The one set of game services and the defaults of the command handlers.
#include "script/run/game_services.h"

#include "base/exception_handle.h"
#include "script/run/game_interpreter.h"

ScriptState* PassOn(GameStatement& statement) { return statement.Next(); }
ScriptState* BackToTitle(GameStatement&) { throw ScriptException{kRequestTitle}; }

GameServices& Services() {
  static GameServices services;
  return services;
}
