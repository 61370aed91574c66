// Any bytes read as a branch table give a table or a format error, and every
// branch number then resolves or fails cleanly.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "script_fuzz_support.h"
#include "textscript/script_state_group.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ScriptStateGroup group;
  if (!ReadScriptInput([&] { group.LoadBranchTable(input, "iv.txt"); })) return 0;
  if (group.Branches().Entries.Count() != BranchTable::kEntryCount) std::abort();
  for (const BranchBlock* block : group.Branches().Blocks) {
    if (block->Count < 0 || block->Count > BranchBlock::kMaxConditions) std::abort();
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
