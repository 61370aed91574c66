// The scenario parser. Each command is decided by its first token; the error
// texts name the token met and, where few tokens would do, those expected.
#include "textscript/parser.h"

#include <memory>
#include <string>
#include <utility>

#include "base/exception_handle.h"
#include "textscript/lexer.h"
#include "textscript/script_error.h"
#include "textscript/script_state_group.h"
#include "textscript/script_var.h"

namespace {

// Turns the lexer's token stream into statements of a ScriptStateGroup by recursive descent with
// one token of lookahead. ParseAll collapses runs of blank and comment lines into page breaks and
// hands any other token to ParseCommand, which reads the arguments through the closing NL, then
// builds, checks and appends the statement. The first error throws out of the whole parse, so
// statements appended before it stay in the group.
constexpr char kExpectNl[] = "NL";
constexpr char kExpectIdentifier[] = "IDENTIFIER";
constexpr char kExpectMessage[] = "MESSAGE";
constexpr char kExpectIdentifierOrNl[] = "IDENTIFIER or NL";
constexpr char kExpectPjpOperator[] = "'=' or '<' or '>'";
constexpr char kExpectPstOperator[] = "'=' or '+' or '-'";

class Parser {
 public:
  Parser(ScriptStateGroup& group, TextReader& reader) : group_(group), reader_(reader), lexer_(reader) {}

  void ParseAll() {
    int token = Next();
    bool blank_run = false;
    for (;;) {
      if (token == kTokNl || token == kTokCmt1 || token == kTokCmt2) {
        // The lexer leaves a comment's newline unread, so it arrives as a token of its own and
        // must be taken here.
        if (token != kTokNl) Expect(kTokNl, kExpectNl);
        blank_run = true;
        token = Next();
        continue;
      }
      // A page break is made once the token after its run has been read.
      if (blank_run) {
        // This runs before the end check, so a blank run at the very end of the text still gives a
        // page break.
        auto page_break = group_.CreateState();
        page_break->Opcode = kOpPageBreak;
        page_break->Page = ++page_breaks_;
        group_.AppendState(std::move(page_break));
        blank_run = false;
      }
      if (token == kTokEnd) return;
      ParseCommand(token);
      token = Next();
    }
  }

 private:
  // Overwrites the buffer value_ points at, so text worth keeping must be swapped into args_
  // before the next call.
  int Next() { return lexer_.Lex(*value_); }

  [[noreturn]] void Fail(int token, const char* expecting) {
    std::string message = "parse error, unexpected " + TokenName(token);
    if (expecting) message += std::string(", expecting ") + expecting;
    Error(message.c_str());
  }

  // The debug line carries -1 in place of a line number; the exception carries the reader's
  // current line.
  [[noreturn]] void Error(const char* message) {
    DebugPrint("%s(%d): %s\n", group_.FileName().c_str(), -1, message);
    ThrowScriptText(group_.FileName().c_str(), reader_.Line(), message);
  }

  // Reads one token that must be want.
  void Expect(int want, const char* expecting) {
    int token = Next();
    if (token != want) Fail(token, expecting);
  }
  // Reads one token that must be want into argument arg.
  void ExpectArg(int want, const char* expecting, int arg) {
    Expect(want, expecting);
    // Only the pointers change places: args_[arg] now holds the token's text, and the old argument
    // buffer takes the next token.
    std::swap(args_[arg], value_);
  }

  void ParseCommand(int first) {
    int count = 1;
    char op = 0;
    uint8_t declared = 0;
    ScriptOpcode opcode;
    if (first == kTokMessage) {
      opcode = kOpMessage;
      std::swap(args_[0], value_);
      Expect(kTokNl, kExpectNl);
    } else if (first == kTokVoi2) {
      opcode = kOpVoi;
      ExpectArg(kTokIdentifier, kExpectIdentifier, 0);
      Expect(kTokNl, kExpectNl);
    } else if (const ScriptKeyword* keyword = KeywordOfToken(first)) {
      opcode = keyword->Opcode;
      count = ParseForm(keyword->Form, op);
      declared = keyword->DeclaredArgs;
    } else {
      Fail(first, nullptr);  // the statement start takes too many tokens to list
    }

    // Appended first: its arguments go to the memory of the group that holds it.
    ScriptState* state = group_.AppendState(group_.CreateState());
    state->Opcode = opcode;
    state->Operator = op;
    for (int i = 0; i < count; ++i) state->AddArg(args_[i]->View());
    if ((opcode == kOpRst || opcode == kOpRsx) && args_[0]->size() != 1) Error(kResetNameOneLetter);
    for (int i = 0; i < count; ++i) {
      if (declared >> i & 1) DeclareVariable(args_[i]->View(), 0);
    }
  }

  // Reads the rest of a keyword's form through its NL; returns the argument count.
  int ParseForm(ArgForm form, char& op) {
    switch (form) {
      case ArgForm::kBare:
        Expect(kTokNl, kExpectNl);
        return 0;
      case ArgForm::kName:
        ExpectArg(kTokIdentifier, kExpectIdentifier, 0);
        Expect(kTokNl, kExpectNl);
        return 1;
      case ArgForm::kMessage:
        ExpectArg(kTokMessage, kExpectMessage, 0);
        Expect(kTokNl, kExpectNl);
        return 1;
      case ArgForm::kSel:
        ExpectArg(kTokIdentifier, kExpectIdentifier, 0);
        ExpectArg(kTokMessage, kExpectMessage, 1);
        Expect(kTokNl, kExpectNl);
        return 2;
      case ArgForm::kGrp: {
        ExpectArg(kTokIdentifier, kExpectIdentifier, 0);
        int token = Next();
        // The NL that ends the short form has been consumed by this lookahead, so no further
        // Expect may follow.
        if (token == kTokNl) return 1;
        if (token != kTokIdentifier) Fail(token, kExpectIdentifierOrNl);
        std::swap(args_[1], value_);
        Expect(kTokNl, kExpectNl);
        return 2;
      }
      case ArgForm::kEnd: {
        int token = Next();
        if (token == kTokNl) return 0;
        if (token != kTokIdentifier) Fail(token, kExpectIdentifierOrNl);
        std::swap(args_[0], value_);
        Expect(kTokNl, kExpectNl);
        return 1;
      }
      case ArgForm::kPst:
      case ArgForm::kPjp: {
        bool pjp = form == ArgForm::kPjp;
        ExpectArg(kTokIdentifier, kExpectIdentifier, 0);
        int token = Next();
        // For ".PJP a < 5 lab" the operator '<' is accepted, op becomes '<', and the arguments are
        // "A", "5" and "LAB", giving a count of 3. PST would refuse '<' and take '+' or '-'
        // instead.
        bool known = token == '=' || (pjp ? (token == '<' || token == '>') : (token == '+' || token == '-'));
        if (!known) Fail(token, pjp ? kExpectPjpOperator : kExpectPstOperator);
        op = static_cast<char>(token);
        ExpectArg(kTokIdentifier, kExpectIdentifier, 1);
        if (pjp) ExpectArg(kTokIdentifier, kExpectIdentifier, 2);
        Expect(kTokNl, kExpectNl);
        return pjp ? 3 : 2;
      }
    }
    return 0;
  }

  ScriptStateGroup& group_;
  TextReader& reader_;
  ScriptLexer lexer_;
  // The token just read and the command's arguments; a token read as an
  // argument changes places with one of them.
  TokenText tokens_[4];
  TokenText* value_ = &tokens_[0];
  TokenText* args_[3] = {&tokens_[1], &tokens_[2], &tokens_[3]};
  uint32_t page_breaks_ = 0;
};

}  // namespace

// The parser lives for one call, so page numbering starts again at 1 for each text.
void ParseScript(ScriptStateGroup& group, TextReader& reader) { Parser(group, reader).ParseAll(); }
