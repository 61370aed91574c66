// The table of scenario commands: keyword, token, opcode, the form of its
// arguments and which of them name variables. The lexer and parser read it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "textscript/opcode.h"
#include "textscript/script_token.h"

// What follows a command's keyword, up to its NL.
enum class ArgForm : uint8_t {
  kBare,     // nothing
  kName,     // IDENTIFIER
  kMessage,  // MESSAGE
  kSel,      // IDENTIFIER MESSAGE
  kGrp,      // IDENTIFIER [IDENTIFIER]
  kEnd,      // [IDENTIFIER]
  kPst,      // IDENTIFIER ('=' | '+' | '-') IDENTIFIER
  kPjp,      // IDENTIFIER ('=' | '<' | '>') IDENTIFIER IDENTIFIER
};

struct ScriptKeyword {
  const char* Name;
  ScriptToken Token;
  ScriptOpcode Opcode;
  ArgForm Form;
  uint8_t DeclaredArgs;  // bit i: argument i names a variable the parser declares
};

constexpr uint8_t kArg0 = 1, kArg1 = 2;

// The commands, in keyword lookup order.
inline constexpr ScriptKeyword ScriptKeywords[] = {
    {"GRP", kTokGrp, kOpGrp, ArgForm::kGrp, 0},
    {"CHR", kTokChr, kOpChr, ArgForm::kName, 0},
    {"CHL", kTokChl, kOpChl, ArgForm::kName, 0},
    {"LAB", kTokLab, kOpLab, ArgForm::kName, 0},
    {"WAV", kTokWav, kOpWav, ArgForm::kName, 0},
    {"PST", kTokPst, kOpPst, ArgForm::kPst, kArg0},
    {"SEL", kTokSel, kOpSel, ArgForm::kSel, 0},
    {"RMS", kTokRms, kOpRms, ArgForm::kMessage, 0},
    {"CLM", kTokClm, kOpClm, ArgForm::kMessage, 0},
    {"LGR", kTokLgr, kOpLgr, ArgForm::kName, 0},
    {"VOI", kTokVoi, kOpVoi, ArgForm::kName, 0},
    {"JMP", kTokJmp, kOpJmp, ArgForm::kName, 0},
    {"RJP", kTokRjp, kOpRjp, ArgForm::kName, 0},
    {"PJP", kTokPjp, kOpPjp, ArgForm::kPjp, kArg0 | kArg1},
    {"RSP", kTokRsp, kOpRsp, ArgForm::kName, kArg0},
    {"RST", kTokRst, kOpRst, ArgForm::kName, 0},
    {"RSX", kTokRsx, kOpRsx, ArgForm::kName, 0},
    {"SFS", kTokSfs, kOpSfs, ArgForm::kName, 0},
    {"DON", kTokDon, kOpDon, ArgForm::kName, kArg0},
    {"DOF", kTokDof, kOpDof, ArgForm::kBare, 0},
    {"TOF", kTokTof, kOpTof, ArgForm::kBare, 0},
    {"IVG", kTokIvg, kOpIvg, ArgForm::kName, 0},
    {"FLS", kTokFls, kOpFls, ArgForm::kName, 0},
    {"SSL", kTokSsl, kOpSsl, ArgForm::kName, 0},
    {"END", kTokEnd0, kOpEnd, ArgForm::kEnd, 0},
    {"END1", kTokEnd1, kOpEnd1, ArgForm::kEnd, 0},
    {"END2", kTokEnd2, kOpEnd2, ArgForm::kEnd, 0},
    {"SED", kTokSed, kOpSed, ArgForm::kBare, 0},
    {"DGR", kTokDgr, kOpDgr, ArgForm::kName, 0},
    {"S1A", kTokS1a, kOpS1a, ArgForm::kName, 0},
    {"S1B", kTokS1b, kOpS1b, ArgForm::kName, 0},
    {"S1M", kTokS1m, kOpS1m, ArgForm::kBare, 0},
    {"S2A", kTokS2a, kOpS2a, ArgForm::kName, 0},
    {"S2B", kTokS2b, kOpS2b, ArgForm::kName, 0},
    {"S2M", kTokS2m, kOpS2m, ArgForm::kBare, 0},
};
constexpr size_t kScriptKeywordCount = sizeof(ScriptKeywords) / sizeof(ScriptKeywords[0]);

// The keyword of a token, or null.
const ScriptKeyword* KeywordOfToken(int token);
// The opcode's name as the table spells it ("GRP", "END1"), or the statement's
// own name for the opcodes no keyword makes ("MESSAGE", "PAGE_BREAK" ...).
const char* OpcodeName(int opcode);
