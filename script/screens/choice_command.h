// SEL: a menu of one to three text choices made of consecutive SEL
// statements, and the rule that a choice ends skip or auto mode.
#pragma once

class ScriptState;

// With "end skipping at a choice" on: ends skip mode, or else auto mode, and
// dims its side button.
void EndModeAtChoice();
// Runs the menu that starts at first; returns the page break before the
// chosen label. A fourth SEL in a row is a script error at its line.
ScriptState* ChoiceCommand(ScriptState& first);
