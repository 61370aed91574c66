// Member names of any bytes looked up in a folder archive over a scratch
// folder: a name either finds one of the files inside the folder, with its
// own bytes, or nothing; never the file beside the folder.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "fuzz/scratch_folder.h"
#include "platform/path_resolve.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxNames = 16;
constexpr size_t kMaxNameBytes = 300;
constexpr std::string_view kOutside = "outside the folder";

void Put(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The scratch tree, made once: mixed case, a CP932 component whose second
// byte is 0x5C (a backslash outside a pair), a FIFO and a file outside.
struct Scratch {
  ScratchFolder folder{"folder"};
  std::string root = folder.Path().string(), data = root + "/data";
  Scratch() {
    Put(fs::path(data) / "IV.txt", "inside: iv");
    Put(fs::path(data) / "Sub" / "Deep.Txt", "inside: deep");
    Put(fs::path(data) / "\x83\x5C" / "a.txt", "inside: sjis folder");
    Put(fs::path(data) / "\x83\x5C.txt", "inside: sjis name");
    Put(fs::path(root) / "secret.txt", kOutside);
    ::mkfifo((fs::path(data) / "pipe").c_str(), 0600);
  }
};

void Check(Archive* archive, const std::string& name) {
  plat::ResolvePath(name);
  const int exists = MemberExists(archive, name.c_str());
  const int32_t size = OpenMemberSize(archive, name.c_str());
  if ((size > 0) != (exists == 1)) std::abort();
  if (size <= 0) {
    CloseMember(archive);
    return;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  ReadMember(archive, bytes.data(), size);
  CloseMember(archive);
  if (!bytes.starts_with("inside: ") || bytes == kOutside) std::abort();
  try {
    int32_t length = 0;
    std::unique_ptr<char[]> text(LoadTextFile(archive, name.c_str(), nullptr, &length));
    if (length != size + 1 || bytes != std::string_view(text.get(), static_cast<size_t>(size))) std::abort();
  } catch (const ExceptionHandle&) {
    std::abort();  // it was there a moment ago
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  static Archive* const archive = OpenArchiveFolder(scratch.data.c_str());
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t n = 0; n < kMaxNames && !input.empty(); ++n) {
    const size_t end = input.find('\n');
    std::string name(input.substr(0, std::min(end, kMaxNameBytes)));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    Check(archive, name);
  }
  return 0;
}
