// The scenario lexer.
#include "textscript/lexer.h"

#include <array>
#include <cstring>

#include "platform/text_encoding.h"
#include "textscript/script_error.h"
#include "textscript/script_name.h"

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

bool IsLeadByte(int c) { return plat::IsCp932LeadByte(static_cast<unsigned char>(c)); }
}  // namespace

// The rest of the line, its newline left to be read again.
void ScriptLexer::ReadRestOfLine(TokenText& out) {
  out.clear();
  reader_.ReadWhile(out, kLineClass);
}

// A run of lines that each begin with a lead byte, joined with "\n"; the
// newline that ends the run is left to be read again as NL.
void ScriptLexer::ReadMessage(TokenText& out) {
  out.clear();
  for (;;) {
    reader_.ReadWhile(out, kLineClass);
    reader_.GetChar();  // the line's newline, or the end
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

namespace {
// A keyword of three or four letters packed into one word, upper-cased, for a quick lookup.
constexpr uint32_t PackKeyword(std::string_view name) {
  uint32_t packed = 0;
  for (char c : name) packed = packed << 8 | static_cast<unsigned char>(UpperAsciiChar(c));
  return packed;
}

// The packed keywords in a small open-addressed hash table.
constexpr int kKeywordSlotCount = 128;
static_assert(kScriptKeywordCount < kKeywordSlotCount / 2, "the keyword hash table keeps half its slots free");
constexpr int KeywordSlotOf(uint32_t key) { return static_cast<int>((key * 2654435761u) >> 25); }
struct KeywordSlot {
  uint32_t key = 0;  // 0: empty
  int token = 0;
};
constexpr auto kKeywordTable = [] {
  std::array<KeywordSlot, kKeywordSlotCount> table{};
  for (const auto& keyword : ScriptKeywords) {
    uint32_t key = PackKeyword(keyword.Name);
    int slot = KeywordSlotOf(key);
    while (table[slot].key) slot = (slot + 1) % kKeywordSlotCount;
    table[slot] = {key, keyword.Token};
  }
  return table;
}();
}  // namespace

// The keyword named after a period; name holds its first letter.
int ScriptLexer::LookUpKeyword(TokenText& name) {
  uint32_t key = 0;  // no keyword packs to 0
  std::string_view rest;
  if (reader_.SkipWhile(kIdentClass, rest)) {
    if (rest.size() >= TextReader::kTokenLimit) ThrowTokenTooLong(reader_.Line());
    if (rest.size() == 2 || rest.size() == 3) key = PackKeyword(name.View()) << (8 * rest.size()) | PackKeyword(rest);
  } else {
    reader_.ReadWhile(name, kIdentClass);
    if (name.size() == 3 || name.size() == 4) key = PackKeyword(name.View());
  }
  if (key) {
    for (int slot = KeywordSlotOf(key); kKeywordTable[slot].key; slot = (slot + 1) % kKeywordSlotCount) {
      if (kKeywordTable[slot].key == key) return kKeywordTable[slot].token;
    }
  }
  throw TextScript::ScriptError2(reader_.Line(), "%s", kBadCommandName);
}

namespace {
// What the first character of a token starts, by table: the lexer asks for every token.
enum LexClass : uint8_t { kOther, kEndClass, kNumberSignLead, kLead, kNewline, kAt, kSlash, kDot, kDigit, kLetter };
constexpr auto kLexClasses = [] {
  std::array<LexClass, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (plat::IsCp932LeadByte(static_cast<unsigned char>(c))) table[c] = kLead;
    if (IsAsciiDigit(c)) table[c] = kDigit;
    if (IsAsciiLetter(c)) table[c] = kLetter;
  }
  table[0] = kEndClass;
  table[kFullWidthNumberSign1] = kNumberSignLead;
  table['\n'] = kNewline;
  table['@'] = kAt;
  table['/'] = kSlash;
  table['.'] = kDot;
  return table;
}();
}  // namespace

int ScriptLexer::Lex(TokenText& value) {
  reader_.SkipBlanks();
  int c = reader_.GetChar();
  for (;;) {
    switch (kLexClasses[c]) {
      case kEndClass:
        return kTokEnd;
      case kNumberSignLead: {
        int d = reader_.GetChar();
        if (d == kFullWidthNumberSign2) {
          ReadRestOfLine(value);
          return kTokCmt1;
        }
        reader_.UngetChar(d);
        [[fallthrough]];
      }
      case kLead:
        reader_.UngetChar(c);
        ReadMessage(value);
        return kTokMessage;
      case kNewline:
        return kTokNl;
      case kAt:
        return kTokVoi2;
      case kSlash:
        if (SkipRemark(c, value)) return c;
        continue;  // c is the remark's newline, or the end
      case kDot: {
        int d = reader_.GetChar();
        if (IsAsciiLetter(d) || d == '_') {
          value.assign(static_cast<char>(d));
          return LookUpKeyword(value);
        }
        return LexWord(d, value);  // any other character after a period drops the period
      }
      default:
        return LexWord(c, value);
    }
  }
}

// After a "/": false when it opened a "//" or "///" remark, which is skipped
// up to its newline, left in c; else true with the token in c: "////" gives
// CMT2 and its text, a lone "/" itself.
bool ScriptLexer::SkipRemark(int& c, TokenText& value) {
  int d = reader_.GetChar();
  if (d != '/') {
    reader_.UngetChar(d);
    return true;
  }
  int e = reader_.GetChar();
  if (e == '/') {
    int f = reader_.GetChar();
    if (f == '/') {
      ReadRestOfLine(value);
      c = kTokCmt2;
      return true;
    }
    e = f;
  }
  while (e != '\n' && e != 0) e = reader_.GetChar();
  reader_.UngetChar(e);
  reader_.SkipBlanks();
  c = reader_.GetChar();
  return false;
}

// A digit run, an identifier (upper-cased), or c itself.
int ScriptLexer::LexWord(int c, TokenText& value) {
  if (IsAsciiDigit(c)) {
    value.assign(static_cast<char>(c));
    reader_.ReadWhile(value, kDigitClass);
    return kTokIdentifier;
  }
  if (IsAsciiLetter(c)) {
    value.assign(UpperAsciiChar(static_cast<char>(c)));
    std::string_view rest;
    if (reader_.SkipWhile(kIdentClass, rest)) {
      if (rest.size() >= TextReader::kTokenLimit) ThrowTokenTooLong(reader_.Line());
      char* to = value.Extend(rest.size());
      for (size_t i = 0; i < rest.size(); ++i) to[i] = UpperAsciiChar(rest[i]);  // copied and upper-cased at once
    } else {
      reader_.ReadWhile(value, kIdentClass);
      UpperAscii(value);
    }
    return kTokIdentifier;
  }
  return c;
}

int ScriptLexer::Lex(std::string& value) {
  TokenText text;
  int token = Lex(text);
  value.assign(text.View());
  return token;
}
