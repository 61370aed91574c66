// A scenario and a branch table of any bytes, compiled and then run by the
// base interpreter (PST, PJP, JMP, RJP, IVG, CLM, labels, page breaks) from
// any start page, within a budget of statements so that a loop in the
// scenario ends. A run ends, asks for the title, or fails with a
// well-formed error record. The input is the start page byte, the branch
// table, a NUL byte, then the scenario.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "base/exception_handle.h"
#include "script_fuzz_support.h"
#include "textscript/script_state_group.h"

namespace {

constexpr int kStatementBudget = 20000;

class BudgetedState : public ScriptState {
 public:
  BudgetedState(ScriptStateGroup* owner, int* executed) : ScriptState(owner), executed_(executed) {}
  ScriptState* Execute() override {
    if (++*executed_ > kStatementBudget) throw ScriptException{kRequestTitle};
    return ScriptState::Execute();
  }

 private:
  int* executed_;
};

class BudgetedGroup : public ScriptStateGroup {
 public:
  std::unique_ptr<ScriptState> CreateState() override { return std::make_unique<BudgetedState>(this, &executed); }
  int executed = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int32_t start_page = static_cast<int8_t>(data[0]);
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t split = input.find('\0');
  if (split == std::string_view::npos) return 0;
  BudgetedGroup group;
  if (!ReadScriptInput([&] {
        group.LoadBranchTable(input.substr(0, split), "iv.txt");
        group.Compile(input.substr(split + 1), "fuzz.txt");
      }))
    return 0;
  int32_t result = -1;
  ReadScriptInput([&] { result = group.Run(start_page); });
  if (result < -1 || result > 2 || group.executed > kStatementBudget + 1) std::abort();
  return 0;
}
