// Compiling a scenario, running it, and finding its labels.
#include "textscript/script_state_group.h"

#include <new>

#include "base/exception_handle.h"
#include "platform/text_encoding.h"
#include "textscript/name_set.h"
#include "textscript/parser.h"
#include "textscript/script_name.h"
#include "textscript/script_var.h"

// Compiles scenario text into a list of statements and interprets that list. Compile starts the
// lexer and hands it to the parser, which adds statements through CreateState and AppendState. Run
// calls Init, picks the first statement, then follows the pointers Execute returns, waiting out
// ActiveAction after each one. Script errors from both phases go through RaiseScriptError. The
// branch table has to be loaded before Run, because Init declares the variables its conditions
// name.
std::unique_ptr<ScriptState> ScriptStateGroup::CreateState() { return std::make_unique<ScriptState>(this); }

// Released only after Append, so a throw on a full list still frees the statement; Compile reports
// that throw as lack of memory.
ScriptState* ScriptStateGroup::AppendState(std::unique_ptr<ScriptState> state) {
  if (Count() == INT32_MAX) throw std::bad_alloc();  // the list's 32-bit count
  Append(state.get());
  return state.release();
}


intptr_t ScriptStateGroup::OnMessage(int32_t, intptr_t, intptr_t) { return 0; }

int32_t ScriptStateGroup::Compile(std::string_view text, const char* file_name) {
  std::string_view name(file_name ? file_name : "");
  // Set before parsing, because the parser puts FileName into its error texts.
  file_name_.assign(name.substr(0, plat::Cp932CutLength(name, kFileNameLimit)));
  lexer_.Start(text);
  try {
    ParseScript(*this, lexer_);
    auto end = CreateState();
    // The closing RETURN also gives a page break at the very end of the text a statement after it,
    // without which PageStart would return null for that page.
    end->Opcode = kOpReturn;
    AppendState(std::move(end));
  } catch (const TextScript::ScriptError& e) {
    LastError = e;
    RaiseScriptError("Compile", file_name_.c_str(), e.Line, TextScript::ScriptErrorMessage(e.Code));
  } catch (const TextScript::ScriptError2& e) {
    LastError2 = e;
    RaiseScriptError("Compile", file_name_.c_str(), e.Line, e.Text);
  } catch (const std::bad_alloc&) {
    // bad_alloc carries no line, so the lexer's current one is used.
    LastError2 = TextScript::ScriptError2(lexer_.Line(), "%s", kGroupAllocFailed);
    RaiseScriptError("Compile", file_name_.c_str(), LastError2.Line, LastError2.Text);
  }
  return 0;
}

int32_t ScriptStateGroup::LoadBranchTable(std::string_view text, const char* file_name) {
  lexer_.Start(text);
  try {
    branches_.Read(lexer_);
  } catch (const TextScript::ScriptError2& e) {
    LastError2 = e;
    RaiseScriptError("Compile", file_name ? file_name : "", e.Line, e.Text);
  }
  return 0;
}

// With KeepState set, the script name is still recorded and ActiveAction still cleared.
void ScriptStateGroup::Init() {
  if (!KeepState) {
    CurrentPage = 0;
    for (const BranchBlock* block : branches_.Blocks) {
      for (int32_t i = 0; i < block->Count; ++i) {
        DeclareVariable(block->Conditions[i].Left, 0);
        DeclareVariable(block->Conditions[i].Right, 0);
      }
    }
  }
  AddCompiledScriptName(file_name_);
  ActiveAction = nullptr;
}

ScriptState* ScriptStateGroup::PageStart(int32_t page) const {
  for (ScriptState* state : *this) {
    if (state->Opcode == kOpPageBreak && state->Page == static_cast<uint32_t>(page)) return state->Next();
  }
  return nullptr;
}

ScriptState* ScriptStateGroup::FirstStatement(int32_t start_page) const {
  if (start_page == -1) return Head();
  ScriptState* first = PageStart(start_page);
  if (!first) throw TextScript::ScriptError2(start_page, "%s", kNoPageToResume);
  // The run starts behind the page break, which is therefore not executed, so the page is set
  // here.
  CurrentPage = start_page;
  return first;
}

void ScriptStateGroup::WaitForAction() {
  // A finished action is only forgotten here; FreeAction is for one still active when an exception
  // breaks off the run.
  while (ActiveAction) {
    if (GetActionWaitHooks().WaitFrame(ActiveAction)) ActiveAction = nullptr;
  }
}

void ScriptStateGroup::FreeAction() {
  if (!ActiveAction) return;
  GetActionWaitHooks().Free(ActiveAction);
  ActiveAction = nullptr;
}

int32_t ScriptStateGroup::Run(int32_t start_page) {
  Init();
  int32_t result = 0;
  try {
    for (ScriptState* state = FirstStatement(start_page); state;) {
      current_ = state;
      ScriptState* next = state->Execute();
      // Comes before the move to next, so an action started by the last statement is waited for as
      // well.
      WaitForAction();
      state = next;
    }
  } catch (const TextScript::ScriptError& e) {
    RaiseScriptError("Runtime", file_name_.c_str(), e.Line, TextScript::ScriptErrorMessage(e.Code));
  } catch (const TextScript::ScriptError2& e) {
    RaiseScriptError("Runtime", file_name_.c_str(), e.Line, e.Text);
  } catch (const ScriptException& e) {
    FreeAction();
    if (e.Code == kRequestTitle || e.Code == kRequestLoad) {
      SnapshotVariables();
      // The shift keeps 0 free for a scenario that simply ended.
      result = e.Code + 1;
    }
  }
  // Not reached after a script error, since RaiseScriptError throws out of Run.
  OnRunEnd();
  return result;
}

ScriptState* ScriptStateGroup::FindLabel(std::string_view name) const {
  for (ScriptState* state : *this) {
    // The first matching LAB decides: if it has no page break before it, the search throws even
    // when a later duplicate has one. In the text, that page break is a blank or comment line
    // above the LAB.
    if (state->Opcode != kOpLab || !state->Arg(0) || !ScriptNamesEqual(state->Arg(0), name)) continue;
    ScriptState* before = state->Prev();
    if (before && before->Opcode == kOpPageBreak) return before;
    throw TextScript::ScriptError2(state->Line, "%s", kNoPageBreakBeforeLabel);
  }
  return nullptr;
}

ScriptState* ScriptStateGroup::BranchByTable(int32_t n) const {
  std::string label = branches_.LabelFor(n);
  if (ScriptState* target = FindLabel(label)) return target;
  throw TextScript::ScriptError2(LexerLine(), kLabelNotFound, label.c_str());
}
