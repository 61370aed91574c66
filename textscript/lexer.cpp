// The scenario lexer.
#include "textscript/lexer.h"

#include <cstring>

#include "platform/text_encoding.h"
#include "textscript/script_error.h"
#include "textscript/script_name.h"

const ScriptKeyword ScriptKeywords[35] = {
    {"GRP", kTokGrp, kOpGrp},    {"CHR", kTokChr, kOpChr},    {"CHL", kTokChl, kOpChl},
    {"LAB", kTokLab, kOpLab},    {"WAV", kTokWav, kOpWav},    {"PST", kTokPst, kOpPst},
    {"SEL", kTokSel, kOpSel},    {"RMS", kTokRms, kOpRms},    {"CLM", kTokClm, kOpClm},
    {"LGR", kTokLgr, kOpLgr},    {"VOI", kTokVoi, kOpVoi},    {"JMP", kTokJmp, kOpJmp},
    {"RJP", kTokRjp, kOpRjp},    {"PJP", kTokPjp, kOpPjp},    {"RSP", kTokRsp, kOpRsp},
    {"RST", kTokRst, kOpRst},    {"RSX", kTokRsx, kOpRsx},    {"SFS", kTokSfs, kOpSfs},
    {"DON", kTokDon, kOpDon},    {"DOF", kTokDof, kOpDof},    {"TOF", kTokTof, kOpTof},
    {"IVG", kTokIvg, kOpIvg},    {"FLS", kTokFls, kOpFls},    {"SSL", kTokSsl, kOpSsl},
    {"END", kTokEnd0, kOpEnd},   {"END1", kTokEnd1, kOpEnd1}, {"END2", kTokEnd2, kOpEnd2},
    {"SED", kTokSed, kOpSed},    {"DGR", kTokDgr, kOpDgr},    {"S1A", kTokS1a, kOpS1a},
    {"S1B", kTokS1b, kOpS1b},    {"S1M", kTokS1m, kOpS1m},    {"S2A", kTokS2a, kOpS2a},
    {"S2B", kTokS2b, kOpS2b},    {"S2M", kTokS2m, kOpS2m},
};

const ScriptKeyword* KeywordOfToken(int token) {
  for (const auto& keyword : ScriptKeywords) {
    if (keyword.Token == token) return &keyword;
  }
  return nullptr;
}

std::string TokenName(int token) {
  switch (token) {
    case kTokEnd: return "$";
    case kTokIdentifier: return "IDENTIFIER";
    case kTokMessage: return "MESSAGE";
    case kTokNl: return "NL";
    case kTokLexError: return "LEXERROR";
    case kTokCmt1: return "CMT1";
    case kTokCmt2: return "CMT2";
    case kTokVoi2: return "VOI2";
    case '=': case '<': case '>': case '+': case '-': return std::string("'") + static_cast<char>(token) + "'";
    default: break;
  }
  if (const ScriptKeyword* keyword = KeywordOfToken(token)) return keyword->Name;
  return "$undefined.";
}

namespace {
constexpr int kFullWidthNumberSign1 = 0x81;  // "＃" is 0x81 0x94
constexpr int kFullWidthNumberSign2 = 0x94;

bool IsLeadByte(int c) { return c > 0 && plat::IsCp932LeadByte(static_cast<unsigned char>(c)); }
}  // namespace

// The rest of the line, its newline left to be read again.
void ScriptLexer::ReadRestOfLine(std::string& out) {
  out.clear();
  int c;
  while ((c = reader_.GetChar()) != '\n' && c != 0) AppendTokenChar(out, c, reader_.Line());
  reader_.UngetChar(c);
}

// A run of lines that each begin with a lead byte, joined with "\n"; the
// newline that ends the run is left to be read again as NL.
void ScriptLexer::ReadMessage(std::string& out) {
  out.clear();
  for (;;) {
    int c;
    while ((c = reader_.GetChar()) != '\n' && c != 0) AppendTokenChar(out, c, reader_.Line());
    int first = reader_.GetChar();
    if (!IsLeadByte(first)) {
      reader_.UngetChar(first);
      reader_.UngetChar('\n');
      return;
    }
    reader_.UngetChar(first);
    AppendTokenChar(out, '\n', reader_.Line());
  }
}

int ScriptLexer::LookUpKeyword(std::string& name) {
  reader_.ReadIdent(name);
  UpperAscii(name);
  for (const auto& keyword : ScriptKeywords) {
    if (name == keyword.Name) return keyword.Token;
  }
  throw TextScript::ScriptError2(reader_.Line(), "%s", kBadCommandName);
}

int ScriptLexer::Lex(std::string& value) {
  reader_.SkipBlanks();
  int c = reader_.GetChar();
  for (;;) {
    if (c == 0) return kTokEnd;
    if (c == kFullWidthNumberSign1) {
      int d = reader_.GetChar();
      if (d == kFullWidthNumberSign2) {
        ReadRestOfLine(value);
        return kTokCmt1;
      }
      reader_.UngetChar(d);
    }
    if (IsLeadByte(c)) {
      reader_.UngetChar(c);
      ReadMessage(value);
      return kTokMessage;
    }
    if (c == '\n') return kTokNl;
    if (c == '@') return kTokVoi2;
    if (c != '/') break;

    int d = reader_.GetChar();
    if (d != '/') {
      reader_.UngetChar(d);
      return '/';
    }
    int e = reader_.GetChar();
    if (e == '/') {
      int f = reader_.GetChar();
      if (f == '/') {
        ReadRestOfLine(value);
        return kTokCmt2;
      }
      e = f;
    }
    // "//" or "///": a remark to the end of the line, whose newline still counts.
    while (e != '\n' && e != 0) e = reader_.GetChar();
    reader_.UngetChar(e);
    reader_.SkipBlanks();
    c = reader_.GetChar();
  }

  if (c == '.') {
    int d = reader_.GetChar();
    if (IsAsciiLetter(d) || d == '_') {
      reader_.UngetChar(d);
      return LookUpKeyword(value);
    }
    c = d;  // any other character after a period drops the period
  }
  if (IsAsciiDigit(c)) {
    reader_.UngetChar(c);
    reader_.ReadNumber(value);
    return kTokIdentifier;
  }
  if (IsAsciiLetter(c)) {
    reader_.UngetChar(c);
    reader_.ReadIdent(value);
    UpperAscii(value);
    return kTokIdentifier;
  }
  return c;
}
