// The table of scenario commands: its checks, and lookups by token and opcode.
#include "textscript/script_commands.h"

#include <array>
#include <string_view>

namespace {

// Checks the command table while compiling and answers lookups into it. The static assertions
// reject a row the lexer or parser could not handle, and the token index built from the same rows
// lets KeywordOfToken answer without a search. The comment and voice mark tokens are refused as
// keywords, so their index slots stay null.
constexpr bool IsKeywordToken(int token) {
  return token >= kTokFirstKeyword && token <= kTokLastKeyword && token != kTokCmt1 && token != kTokCmt2 &&
         token != kTokVoi2;
}

constexpr int ArgCountOf(ArgForm form) {
  switch (form) {
    case ArgForm::kBare: return 0;
    case ArgForm::kName: case ArgForm::kMessage: case ArgForm::kEnd: return 1;
    case ArgForm::kSel: case ArgForm::kGrp: case ArgForm::kPst: return 2;
    case ArgForm::kPjp: return 3;
  }
  return 0;
}

constexpr bool TableIsSound() {
  for (size_t i = 0; i < kScriptKeywordCount; ++i) {
    const ScriptKeyword& k = ScriptKeywords[i];
    std::string_view name = k.Name;
    if (name.size() < 3 || name.size() > 4) return false;  // the lexer packs a keyword into one word
    if (!IsKeywordToken(k.Token)) return false;
    // Any bit left after the shift names an argument the form lacks: kArg0 on a kBare form gives 1
    // >> 0 = 1 and fails, while on kPst 1 >> 2 = 0 passes.
    if (k.DeclaredArgs >> ArgCountOf(k.Form)) return false;
    for (size_t j = 0; j < i; ++j) {
      const ScriptKeyword& o = ScriptKeywords[j];
      if (o.Token == k.Token || o.Opcode == k.Opcode || std::string_view(o.Name) == name) return false;
    }
  }
  return true;
}
static_assert(TableIsSound(), "keywords of 3 or 4 letters, keyword tokens, declared arguments within the form, "
                              "no token, opcode or name twice");
// The 3 stands for CMT1, CMT2 and VOI2; as no token appears twice, equal counts mean no keyword
// token lacks a row.
static_assert(kScriptKeywordCount == kTokLastKeyword - kTokFirstKeyword + 1 - 3,
              "every keyword token between the first and the last has its row");

constexpr auto kKeywordOfToken = [] {
  std::array<const ScriptKeyword*, kTokLastKeyword - kTokFirstKeyword + 1> table{};
  for (const auto& keyword : ScriptKeywords) table[keyword.Token - kTokFirstKeyword] = &keyword;
  return table;
}();

}  // namespace

const ScriptKeyword* KeywordOfToken(int token) {
  return token >= kTokFirstKeyword && token <= kTokLastKeyword ? kKeywordOfToken[token - kTokFirstKeyword] : nullptr;
}

const char* OpcodeName(int opcode) {
  switch (opcode) {
    case kOpReturn: return "RETURN";
    case kOpMessage: return "MESSAGE";
    case kOpMenuEnd: return "MENU_END";
    case kOpMakeMenu: return "MAKE_MENU";
    case kOpPageBreak: return "PAGE_BREAK";
    default: break;
  }
  // A linear scan is enough to find the row, as opcodes are unique; an opcode without one reads as
  // "?".
  for (const auto& keyword : ScriptKeywords) {
    if (keyword.Opcode == opcode) return keyword.Name;
  }
  return "?";
}
