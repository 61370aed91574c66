// The scenario parser: one statement per command, one page break per run of
// blank and comment lines, stopping at the first error.
#pragma once

#include "textscript/text_reader.h"

class ScriptStateGroup;

// Parses the text the reader points at, appending statements to the group;
// page breaks are numbered 1..n as they are made.
// A parse error is logged as "<file>(-1): <message>" and thrown as
// ExceptionHandle; lexer errors leave as ScriptError2.
void ParseScript(ScriptStateGroup& group, TextReader& reader);
