// The scenario lexer: keywords after a period, identifiers and digit runs,
// runs of text lines, newlines, comment lines and the voice mark.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "textscript/opcode.h"
#include "textscript/text_reader.h"

enum ScriptToken : int {
  kTokEnd = 0,
  kTokIdentifier = 257,
  kTokMessage = 258,
  kTokNl = 259,
  kTokLexError = 260,  // declared, never returned
  kTokSel = 261,
  kTokRms,
  kTokClm,
  kTokGrp,
  kTokChr,
  kTokChl,
  kTokLgr,
  kTokWav,
  kTokVoi,
  kTokJmp,
  kTokRjp,
  kTokPjp,
  kTokPst,
  kTokRsp,
  kTokRst,
  kTokRsx,
  kTokSfs,
  kTokDon,
  kTokDof,
  kTokTof,
  kTokIvg,
  kTokSsl,
  kTokEnd0,
  kTokEnd1,
  kTokEnd2,
  kTokSed,
  kTokDgr,
  kTokLab = 288,
  kTokCmt1 = 289,
  kTokCmt2 = 290,
  kTokVoi2 = 291,
  kTokFls = 292,
  kTokS1a,
  kTokS1b,
  kTokS1m,
  kTokS2a,
  kTokS2b,
  kTokS2m = 298,
};

struct ScriptKeyword {
  const char* Name;
  ScriptToken Token;
  ScriptOpcode Opcode;
};
// The 35 keywords, in lookup order.
extern const ScriptKeyword ScriptKeywords[35];
// The keyword of a token, or null.
const ScriptKeyword* KeywordOfToken(int token);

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
