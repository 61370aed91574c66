// safpack: packs a folder into a ".saf" archive.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/safpack/safpack.h"

namespace {
// Reads the options, collects the folder's files in a SafWriter and writes the archive. It exits
// with 2 for a wrong command line, 1 when packing or writing fails, with the writer's message on
// stderr, and 0 on success.
int Usage() {
  std::fprintf(stderr,
               "usage: safpack [-s] [-z] OUTPUT.saf FOLDER\n"
               "  -s  scramble the directory (version 0x0501; default 0x0500)\n"
               "  -z  store members zlib-compressed (default raw)\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  uint16_t version = kSafVersionPlain;
  auto storage = safpack::Storage::kRaw;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (std::strcmp(argv[i], "-s") == 0)
      version = kSafVersionScrambled;
    else if (std::strcmp(argv[i], "-z") == 0)
      storage = safpack::Storage::kCompressed;
    else
      return Usage();
  }
  if (argc - i != 2) return Usage();
  safpack::SafWriter writer;
  // The output is written only once the whole folder was added, since || stops at the first
  // failure.
  if (!writer.AddFolderFrom(argv[i + 1], storage) || !writer.Write(argv[i], version)) {
    std::fprintf(stderr, "safpack: %s\n", writer.Error().c_str());
    return 1;
  }
  return 0;
}
