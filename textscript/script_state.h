// One compiled statement: line, opcode, operator, page number and its text
// arguments; Execute carries out the generic commands and returns the
// statement to run next.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textscript/intrusive_list.h"
#include "textscript/opcode.h"
#include "textscript/statement_memory.h"

class ScriptStateGroup;

// One argument: the chain link, followed in memory by its text and a 0 byte
// (no argument text holds one).
struct ScriptArg {
  ScriptArg* Next = nullptr;
  const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
};

// A node of its group's statement list.
class ScriptState : public ListNode {
 public:
  // Takes the group's current lexer line; the statement joins no list.
  explicit ScriptState(ScriptStateGroup* group);
  // Statements of every derived class come from the statement pool.
  static void* operator new(size_t size) { return AllocateStatement(size); }
  static void operator delete(void* block, size_t size) { FreeStatement(block, size); }

  // Carries out the statement; returns the statement to run next, null to end
  // the run. Script errors leave it at this statement's line.
  virtual ScriptState* Execute();

  // Appends an argument, kept in the memory of the group whose list holds
  // the statement.
  void AddArg(std::string_view text);
  // Argument n (0 is the first), null when there are fewer.
  const char* Arg(size_t n) const {
    const ScriptArg* arg = ChainAt(args_, n);
    return arg ? arg->Text() : nullptr;
  }
  size_t ArgCount() const;

  // The group whose list holds the statement.
  ScriptStateGroup* Owner() const;
  // The neighbouring statements of the group's list, null at the ends.
  ScriptState* Next() const { return static_cast<ScriptState*>(ListNode::Next()); }
  ScriptState* Prev() const { return static_cast<ScriptState*>(ListNode::Prev()); }

  int32_t Line = 0;  // the lexer's line when the statement was completed
  uint8_t Opcode = kOpReturn;  // writable: the game marks a statement for a moment
  char Operator = 0;  // '=', '+', '-' (PST); '=', '<', '>' (PJP)
  uint32_t Page = 0;  // 1..n for page breaks

 private:
  ScriptState* ExecuteBase();
  ScriptState* JumpTo(const char* label) const;

  ScriptArg* args_ = nullptr;  // in the group's argument memory
};

// Interpreter globals: the page break last passed, and the scene-replay flag
// under which PST and PJP do nothing.
extern int32_t CurrentPage;
extern int32_t ReplayMode;
