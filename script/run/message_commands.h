// Message text and page waits: MESSAGE types a block of text into the
// message window, the page break waits for the player (skip, auto, the side
// buttons, hiding the window), SED ends a replay, TOF closes the window.
#pragma once
#include <cstddef>
#include <string>

class GameStatement;
class ScriptState;

inline constexpr size_t kMessageTextLimit = 1023;
inline constexpr uint32_t kBaseCharDelayMs = 10;

// "#1" and "#2" become the hero's surname and given name; the result is cut
// to 1023 bytes on a character boundary.
std::string ExpandMessage(const char* text);
// The voice a MESSAGE's backlog entry keeps: the previous VOI's, else the
// next one's; "00" and none give an empty name.
std::string BacklogVoice(const GameStatement& message);

ScriptState* MessageCommand(GameStatement& statement);
// The page break (and SED during a replay, which returns null).
ScriptState* PageWait(GameStatement& statement, bool page_break);
ScriptState* TofCommand(GameStatement& statement);
// Before each typed character: a changed font restarts the typing.
void MessageCharCallback(intptr_t argument);
