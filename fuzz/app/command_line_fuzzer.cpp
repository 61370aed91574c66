// Command lines and response files of any bytes: every word fits its bound.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ArgReader reader;
  reader.Reset(text);
  while (auto word = reader.NextToken())
    if (word->size() > kMaxWordBytes) std::abort();

  size_t pos = 0;
  while (auto word = ReadToken(text, pos)) {
    if (word->size() > kMaxWordBytes || pos > text.size()) std::abort();
  }
  return 0;
}
