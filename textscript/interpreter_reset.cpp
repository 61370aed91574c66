// The interpreter's globals as a fresh start has them.
#include "textscript/interpreter_reset.h"

#include "textscript/name_set.h"
#include "textscript/script_state.h"
#include "textscript/script_var.h"

void ResetInterpreterState() {
  LiveVariables.Clear();
  ClearVariableSnapshot();
  CurrentPage = 0;
  ReplayMode = 0;
  LoadedPictureNames.Clear();
  CompiledScriptNames.Clear();
}
