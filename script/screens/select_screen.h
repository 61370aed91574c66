// SSL: the route-selection screen with its turn banner and pictured options.
#pragma once

class ScriptState;

// Returns the statement the chosen option's branch continues with.
ScriptState* SelectScreenCommand(ScriptState& statement);
