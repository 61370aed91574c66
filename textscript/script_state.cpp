// The generic commands every statement can carry out.
#include "textscript/script_state.h"

#include <new>
#include <string_view>

#include "base/utilities.h"
#include "textscript/script_error.h"
#include "textscript/script_name.h"
#include "textscript/script_state_group.h"
#include "textscript/script_var.h"
#include "textscript/text_reader.h"

// Carries out the statements that need no game code. Execute wraps ExecuteBase, which switches on
// the opcode and returns the statement to run next: the neighbour, a jump target found through the
// owning group, or null to end the run. Variables live in the global LiveVariables, so they
// outlast a single statement. A statement must be in its group's list before AddArg or a jump,
// since both go through Owner.
int32_t CurrentPage = 0;
int32_t ReplayMode = 0;

ScriptState::ScriptState(ScriptStateGroup* group) : Line(group->LexerLine()) {}

ScriptStateGroup* ScriptState::Owner() const { return static_cast<ScriptStateGroup*>(ListNode::Owner()); }

// One block holds the link, the text and its 0 byte, so "AB" takes sizeof(ScriptArg) + 3 bytes.
// The text must start right behind the link, where ScriptArg::Text looks for it.
void ScriptState::AddArg(std::string_view text) {
  void* memory = Owner()->arguments_.Allocate(sizeof(ScriptArg) + text.size() + 1);
  auto* arg = new (memory) ScriptArg;
  char* copy = reinterpret_cast<char*>(arg + 1);
  CopyShortText(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  args_ = ChainAppend(args_, arg);
}

size_t ScriptState::ArgCount() const {
  size_t count = 0;
  for (const ScriptArg* arg = args_; arg; arg = arg->Next) ++count;
  return count;
}

// Errors from helpers may carry another line, such as that of the LAB or the lexer's last one;
// both handlers replace it with the line of the statement being run.
ScriptState* ScriptState::Execute() {
  try {
    return ExecuteBase();
  } catch (const TextScript::ScriptError& e) {
    throw TextScript::ScriptError{Line, e.Code};
  } catch (const TextScript::ScriptError2& e) {
    throw e.AtLine(Line);
  }
}

// The target is the page break in front of the LAB, so a jump runs that page break too.
ScriptState* ScriptState::JumpTo(const char* label) const {
  if (ScriptState* target = Owner()->FindLabel(label)) return target;
  throw TextScript::ScriptError2(Line, kLabelNotFound, label);
}

namespace {

// Sets every number variable whose first letter (upper-cased) is, or with
// matching false is not, the first letter of letter.
void ResetByFirstLetter(const char* letter, bool matching) {
  char c = UpperAsciiChar(letter[0]);
  for (ScriptVar* var : LiveVariables) {
    if (var->Type != ScriptVar::kNumber) continue;
    // An empty name counts as starting with a 0 byte, so RST with a letter skips it and RSX clears
    // it.
    bool same = UpperAsciiChar(var->Name.empty() ? '\0' : var->Name[0]) == c;
    if (same == matching) var->Number = 0;
  }
}

}  // namespace

ScriptState* ScriptState::ExecuteBase() {
  ScriptState* next = Next();
  switch (Opcode) {
    case kOpReturn:
      return nullptr;
    case kOpPst: {
      if (ReplayMode) return next;
      ScriptVar* var = LiveVariables.NumberVar(Arg(0));
      if (!IsAsciiDigit(Arg(1)[0])) throw TextScript::ScriptError2(Line, "%s", kNumberRequired);
      // Unsigned arithmetic lets the result wrap instead of overflowing: 2147483647 + 1 is stored
      // as -2147483648.
      uint32_t value = static_cast<uint32_t>(ParseDecimal(Arg(1)));
      uint32_t now = static_cast<uint32_t>(var->Number);
      if (Operator == '=') now = value;
      if (Operator == '+') now += value;
      if (Operator == '-') now -= value;
      var->Number = static_cast<int32_t>(now);
      return next;
    }
    case kOpPjp: {
      if (ReplayMode) return next;
      int32_t l = GetScriptValue(Arg(0), 0);
      int32_t r = GetScriptValue(Arg(1), 0);
      bool taken = (Operator == '<' && l < r) || (Operator == '=' && l == r) || (Operator == '>' && l > r);
      return taken ? JumpTo(Arg(2)) : next;
    }
    case kOpJmp:
      return JumpTo(Arg(0));
    case kOpRjp: {
      const ScriptState* run[3] = {this, nullptr, nullptr};
      int count = 1;
      // Counts the unbroken run of RJPs from this one, stopping at 4, so that a run of four is
      // refused just like a run of two. Only the first three are stored.
      for (const ScriptState* s = next; s && s->Opcode == kOpRjp && count <= 3; s = s->Next(), ++count) {
        if (count < 3) run[count] = s;
      }
      if (count != 3) throw TextScript::ScriptError2(Line, "%s", kRjpNeedsThree);
      return JumpTo(run[Random() % 3]->Arg(0));
    }
    case kOpRsp:
      LiveVariables.SetNumber(Arg(0), 0);
      return next;
    case kOpRst:
    case kOpRsx:
      ResetByFirstLetter(Arg(0), Opcode == kOpRst);
      return next;
    case kOpIvg:
      return Owner()->BranchByTable(GetScriptValue(Arg(0), 0));
    case kOpClm: {
      // A run of CLMs counts as one statement: for CLM, CLM, CLM, JMP the first returns the JMP.
      ScriptState* after = next;
      while (after && after->Opcode == kOpClm) after = after->Next();
      return after;
    }
    default:
      return next;
  }
}
