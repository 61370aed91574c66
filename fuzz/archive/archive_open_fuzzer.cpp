// Opens the input as a ".saf" archive and loads every member it names.
#include <cstdint>
#include <memory>
#include <string>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "fuzz/memory_file.h"

namespace {
constexpr uint32_t kMaxLoad = 1 << 24;  // keeps claimed unpacked sizes from exhausting memory
constexpr int kMaxDepth = 8;
constexpr int kMaxVisits = 2048;  // directories may list themselves

std::string TrimmedName(const SafDirEntry& e) {
  std::string name(e.Name, kSafNameSize);
  if (e.IsFolder()) name[0] = static_cast<char>(name[0] & ~kSafFolderBit);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Loads every member below folder entry index, naming it by its path.
void LoadAll(Archive* a, const SafDirEntry* dir, int32_t count, int32_t index, const std::string& prefix,
             int depth, int* visits) {
  const SafDirEntry& folder = dir[index];
  for (uint32_t i = folder.First; i < folder.First + folder.Size && i < static_cast<uint32_t>(count); ++i) {
    if (++*visits > kMaxVisits) return;
    std::string path = prefix + TrimmedName(dir[i]);
    if (dir[i].IsFolder()) {
      if (depth < kMaxDepth) LoadAll(a, dir, count, static_cast<int32_t>(i), path + "/", depth + 1, visits);
      continue;
    }
    if (dir[i].Size > kMaxLoad) continue;
    try {
      int32_t size = 0;
      std::unique_ptr<uint8_t[]> data(LoadFile(a, path.c_str(), nullptr, &size));
    } catch (const ExceptionHandle&) {
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MemoryFile file(data, size);
  if (!file.Ok()) return 0;
  try {
    Archive* a = OpenArchive5(file.Path());
    int32_t count = 0;
    const SafDirEntry* dir = GetArchiveEntries(a, &count);
    int visits = 0;
    LoadAll(a, dir, count, 0, "", 0, &visits);
    // Lookups of odd shapes, named by the input's own first bytes.
    std::string name(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
    MemberExists(a, name.c_str());
    CloseArchive(a);
  } catch (const ExceptionHandle&) {
  }
  return 0;
}
