// A command line and a response file of any bytes, read the way start-up
// reads them: words through ArgReader::Next (the line may name "@R.RSP" or
// files that do not exist), then every option applied by ParseOptions. Every
// word fits its bound and a missing response file fails cleanly. The input
// is the line, a NUL byte, then the response file.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "fuzz/scratch_folder.h"
#include "app/settings.h"
#include "platform/message_box.h"

namespace {

constexpr size_t kMaxWords = 4096;

// The working folder while an input runs, so "@name" reads land there.
struct Scratch {
  ScratchFolder folder{"options"};
  Scratch() { plat::SetMessageBoxHandler([](const plat::MessageBoxRequest&) { return plat::BoxResult::Ok; }); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view line = input.substr(0, split);
  const std::string_view response = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const InFolder in(scratch.folder.Path());
  { std::ofstream("R.RSP", std::ios::binary) << response; }

  ArgReader reader;
  reader.Reset(line);
  std::vector<std::string> words;
  while (auto word = reader.Next()) {
    if (word->size() > kMaxWordBytes) std::abort();
    if (words.size() < kMaxWords) words.push_back(std::move(*word));
  }
  // The argv words again, their response files read a second time.
  ParseOptions(words);
  if (ProgramPath.size() > kMaxWordBytes || SoundSwitch > 1 || OptionWindow > 1) std::abort();
  return 0;
}
