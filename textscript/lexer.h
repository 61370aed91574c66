// The scenario lexer: keywords after a period, identifiers and digit runs,
// runs of text lines, newlines, comment lines and the voice mark.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "textscript/script_commands.h"
#include "textscript/script_token.h"
#include "textscript/text_reader.h"

// The parser's name of a token ("$", "IDENTIFIER", "'='", "$undefined." ...).
std::string TokenName(int token);

class ScriptLexer {
 public:
  explicit ScriptLexer(TextReader& reader) : reader_(reader) {}

  // Next token. IDENTIFIER and MESSAGE leave their text in value, CMT1 and
  // CMT2 their comment. Throws ScriptError2 for an unknown keyword or a
  // token longer than the token limit.
  int Lex(TokenText& value);
  int Lex(std::string& value);

 private:
  void ReadRestOfLine(TokenText& out);
  void ReadMessage(TokenText& out);
  int LookUpKeyword(TokenText& name);
  bool SkipRemark(int& c, TokenText& value);
  int LexWord(int c, TokenText& value);

  TextReader& reader_;
};
