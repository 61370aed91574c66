// One compiled scenario with its interpreter: the statement list, the lexer
// state, the branch table and the run state. The game derives its own
// interpreter and statement classes from this and ScriptState.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "textscript/action_wait.h"
#include "textscript/argument_store.h"
#include "textscript/branch_table.h"
#include "textscript/intrusive_list.h"
#include "textscript/script_error.h"
#include "textscript/script_state.h"
#include "textscript/text_reader.h"

// The list holds the statements in text order.
class ScriptStateGroup : public ListOf<ScriptState, NodeList> {
 public:
  // Longest file name kept for messages.
  static constexpr size_t kFileNameLimit = 79;

  ScriptStateGroup() = default;
  // The statements go first: they live in the group's memory.
  ~ScriptStateGroup() override { Clear(); }

  // Makes one statement for the parser; a derived interpreter makes its own
  // statement class. The statement takes the current lexer line.
  virtual std::unique_ptr<ScriptState> CreateState();
  // Prepares a run: page 0, the branch table's names declared, the script's
  // name recorded, no action.
  virtual void Init();
  // Called once when Run leaves its loop.
  virtual void OnRunEnd() {}
  // Runs from the first statement (start_page -1) or after page break
  // start_page. Returns 0 when the scenario ended (or an unhandled request),
  // 1 for a requested return to the title, 2 for a requested load. Script
  // errors leave as ExceptionHandle.
  virtual int32_t Run(int32_t start_page);

  // Compiles a scenario text (an embedded 0 byte ends it) and appends the
  // final RETURN. Returns 0; errors are logged and thrown as ExceptionHandle.
  int32_t Compile(std::string_view text, const char* file_name);
  // Reads the branch table ("iv.txt"). Returns 0; errors as for Compile.
  int32_t LoadBranchTable(std::string_view text, const char* file_name);

  // The page break just before the first LAB of that name; null when there is
  // no such label. Throws ScriptError2 when the LAB has no page break before it.
  ScriptState* FindLabel(std::string_view name) const;
  // The statement that branch n continues with; throws ScriptError2 when its
  // label does not exist.
  ScriptState* BranchByTable(int32_t n) const;
  // Whether Run can start at the page: -1, or a page break with a statement after it.
  bool HasPage(int32_t page) const { return page == -1 || PageStart(page); }

  // Appends a statement at the end of the list (the parser's use).
  ScriptState* AppendState(std::unique_ptr<ScriptState> state);

  int32_t LexerLine() const { return lexer_.Line(); }
  const std::string& FileName() const { return file_name_; }
  ScriptState* CurrentState() const { return current_; }
  const BranchTable& Branches() const { return branches_; }

  // The action task Run waits for after a statement; no command sets it.
  ACT* ActiveAction = nullptr;
  // The last errors caught while compiling or reading the branch table.
  TextScript::ScriptError LastError;
  TextScript::ScriptError2 LastError2;

 protected:
  TextReader lexer_;
  // Nothing in the program sends the interpreter a message or sets KeepState:
  // both keep its interface complete for a derived interpreter. OnMessage
  // returns 0; with KeepState set, Init and the game's Run leave the run
  // globals, variables and scene as they are.
  virtual intptr_t OnMessage(int32_t message, intptr_t a, intptr_t b);
  int32_t KeepState = 0;

 private:
  // The statement after page break page; null when there is none.
  ScriptState* PageStart(int32_t page) const;
  ScriptState* FirstStatement(int32_t start_page) const;
  void WaitForAction();
  void FreeAction();

  friend class ScriptState;  // keeps its arguments in arguments_

  std::string file_name_;
  ArgumentStore arguments_;
  BranchTable branches_;
  ScriptState* current_ = nullptr;
};
