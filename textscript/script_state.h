// One compiled statement: line, opcode, operator, page number and its text
// arguments; Execute carries out the generic commands and returns the
// statement to run next.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textscript/opcode.h"
#include "textscript/statement_memory.h"

class ScriptStateGroup;

class ScriptState {
 public:
  // Takes the owner's current lexer line.
  explicit ScriptState(ScriptStateGroup* owner);
  virtual ~ScriptState() = default;
  ScriptState(const ScriptState&) = delete;
  ScriptState& operator=(const ScriptState&) = delete;
  // Statements of every derived class come from the statement pool.
  static void* operator new(size_t size) { return AllocateStatement(size); }
  static void operator delete(void* block, size_t size) { FreeStatement(block, size); }

  // Carries out the statement; returns the statement to run next, null to end
  // the run. Script errors leave it at this statement's line.
  virtual ScriptState* Execute();

  void AddArg(std::string_view text);
  // Argument n (0 is the first), null when there are fewer.
  const char* Arg(size_t n) const;
  size_t ArgCount() const { return arg_count_; }

  ScriptStateGroup* Owner() const { return owner_; }
  // The neighbouring statements of the owner's list, null at the ends.
  ScriptState* Next() const;
  ScriptState* Prev() const;

  int32_t Line = 0;  // the lexer's line when the statement was completed
  uint8_t Opcode = kOpReturn;  // writable: the game marks a statement for a moment
  char Operator = 0;  // '=', '+', '-' (PST); '=', '<', '>' (PJP)
  uint32_t Page = 0;  // 1..n for page breaks

 private:
  friend class ScriptStateGroup;
  ScriptState* ExecuteBase();
  ScriptState* JumpTo(const char* label) const;

  // Sizes are 32-bit and the index fills the gap after Page, so that a
  // statement takes 48 bytes: a scenario holds hundreds of thousands.
  uint32_t index_ = 0;  // position in the owner's list
  ScriptStateGroup* owner_;
  // The arguments in the owner's argument store, each followed by a 0 byte
  // (no argument text holds one).
  char* args_ = nullptr;
  uint32_t arg_bytes_ = 0;
  uint32_t arg_count_ = 0;
};

// Interpreter globals: the page break last passed, and the scene-replay flag
// under which PST and PJP do nothing.
extern int32_t CurrentPage;
extern int32_t ReplayMode;
