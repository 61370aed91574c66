// END, END1 and END2: the fade to black, three seconds of it, the ending
// roll (END and END2) and the way back to the title.
#pragma once
#include <functional>

class ScriptState;

// The ending roll that END and END2 run; none until the title screen sets it.
void SetEndingRoll(std::function<void()> roll);
// Never returns: throws ScriptException 0 after the ending.
[[noreturn]] void EndingCommand(const ScriptState& statement);
