// Any bytes read as a branch table give a table or a format error, and every
// branch number then resolves or fails cleanly.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/exception_handle.h"
#include "platform/debug_out.h"
#include "textscript/script_state_group.h"
#include "textscript/script_var.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (plat::SetDebugSink([](std::string_view) {}), true);
  (void)quiet;
  LiveVariables.Clear();
  ScriptStateGroup group;
  try {
    group.LoadBranchTable(std::string_view(reinterpret_cast<const char*>(data), size), "iv.txt");
  } catch (const ExceptionHandle& e) {
    if (e.Type != 0 || e.Message[0] == '\0') std::abort();
    return 0;
  }
  if (group.Branches().Entries.size() != BranchTable::kEntryCount) std::abort();
  for (const auto& block : group.Branches().Blocks) {
    if (block.Count < 0 || block.Count > BranchBlock::kMaxConditions) std::abort();
  }
  group.Compile("//\n.LAB A\n//\n.LAB B\n", "labels.txt");
  group.Init();  // declares the conditions' names
  for (int32_t n = -1; n <= BranchTable::kEntryCount; ++n) {
    try {
      group.BranchByTable(n);
    } catch (const TextScript::ScriptError2&) {
    }
  }
  return 0;
}
