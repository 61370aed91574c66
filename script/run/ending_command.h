// END, END1 and END2: the fade to black, three seconds of it, the ending
// roll (END and END2) and the way back to the title.
#pragma once

class ScriptState;

// Never returns: throws ScriptException 0 after the ending. END and END2 run
// the ending roll service.
[[noreturn]] void EndingCommand(const ScriptState& statement);
