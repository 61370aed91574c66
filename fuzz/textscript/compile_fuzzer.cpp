// Any bytes compile into a well-formed statement list or fail with an error
// record: never a crash, an overrun or a hang.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "script_fuzz_support.h"
#include "textscript/script_state_group.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ScriptStateGroup group;
  if (!ReadScriptInput([&] { group.Compile(input, "fuzz.txt"); })) return 0;
  // Compiled: ends in RETURN, page breaks numbered 1..n, lines never go back.
  if (!group.Tail() || group.Tail()->Opcode != kOpReturn) std::abort();
  uint32_t page = 0;
  int32_t line = 1;
  for (const ScriptState* s : group) {
    if (s->Opcode == kOpPageBreak && s->Page != ++page) std::abort();
    if (s->Line < line) std::abort();
    line = s->Line;
  }
  return 0;
}
