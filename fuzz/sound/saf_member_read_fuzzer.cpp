// A ".saf" archive of any bytes, every member it lists read four ways: whole
// (LoadFile), as text (LoadTextFile), through OpenMemberSize and ReadMember,
// and streamed by the sound layer's archive reader with seeks. Every way that
// gives bytes gives the same bytes. The input's first 8 bytes choose the
// seeks; the rest is the archive.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "fuzz/memory_file.h"
#include "sound/data_reader.h"

namespace {

constexpr size_t kControlBytes = 8;
constexpr uint32_t kMaxLoad = 1 << 22;  // keeps claimed unpacked sizes from exhausting memory
constexpr int kMaxMembers = 64;

std::string TrimmedName(const SafDirEntry& e) {
  std::string name(e.Name, kSafNameSize);
  if (e.IsFolder()) name[0] = static_cast<char>(name[0] & ~kSafFolderBit);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Member paths below the folder entry at index, breadth first, bounded.
void CollectPaths(const SafDirEntry* dir, int32_t count, int32_t index, const std::string& prefix, int depth,
                  std::vector<std::string>& out) {
  const SafDirEntry& folder = dir[index];
  for (uint32_t i = folder.First; i < folder.First + folder.Size && i < static_cast<uint32_t>(count); ++i) {
    if (out.size() >= kMaxMembers) return;
    const std::string path = prefix + TrimmedName(dir[i]);
    if (!dir[i].IsFolder()) {
      if (dir[i].Size <= kMaxLoad && dir[i].StoredSize <= kMaxLoad) out.push_back(path);
    } else if (depth < 4 && static_cast<int32_t>(i) != index) {
      CollectPaths(dir, count, static_cast<int32_t>(i), path + "/", depth + 1, out);
    }
  }
}

void CompareStreamed(Archive* archive, const std::string& name, const std::vector<uint8_t>& whole,
                     const uint8_t* control) {
  auto reader = NewArchiveReader(archive);
  if (!reader->Open(name.c_str())) std::abort();  // LoadFile found it
  if (reader->Size() != whole.size()) std::abort();
  std::vector<uint8_t> chunk;
  for (size_t step = 0; step < kControlBytes; ++step) {
    const uint8_t c = control[step];
    const int origin = c % 3;
    const int64_t offset = static_cast<int64_t>(whole.size()) * (c >> 2) / 63 - (origin == kSeekEnd ? whole.size() : 0);
    const int64_t at = reader->Seek(origin == kSeekCurrent ? offset - reader->Tell() : offset, origin);
    if (at < 0 || static_cast<uint64_t>(at) != reader->Tell()) std::abort();
    chunk.assign(1 + (c & 0x3F) * 97, 0);
    const uint32_t got = reader->Read(chunk.data(), static_cast<uint32_t>(chunk.size()));
    if (at + got > static_cast<int64_t>(whole.size())) std::abort();
    if (got && std::memcmp(chunk.data(), whole.data() + at, got) != 0) std::abort();
  }
  reader->Close();
}

void CompareMember(Archive* archive, const std::string& name, const uint8_t* control) {
  std::vector<uint8_t> whole;
  try {
    int32_t size = 0;
    std::unique_ptr<uint8_t[]> bytes(LoadFile(archive, name.c_str(), nullptr, &size));
    whole.assign(bytes.get(), bytes.get() + size);
  } catch (const ExceptionHandle&) {
    return;
  }
  try {
    int32_t length = 0;
    std::unique_ptr<char[]> text(LoadTextFile(archive, name.c_str(), nullptr, &length));
    if (length != static_cast<int32_t>(whole.size()) + 1 || text[whole.size()] != '\0' ||
        std::memcmp(text.get(), whole.data(), whole.size()) != 0)
      std::abort();
  } catch (const ExceptionHandle&) {
    std::abort();  // the same member loaded a moment ago
  }
  const int32_t size = OpenMemberSize(archive, name.c_str());
  if (size != static_cast<int32_t>(whole.size())) std::abort();
  std::vector<uint8_t> read(whole.size());
  ReadMember(archive, read.data(), size);
  CloseMember(archive);
  if (read != whole) std::abort();
  CompareStreamed(archive, name, whole, control);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kControlBytes) return 0;
  const MemoryFile file(data + kControlBytes, size - kControlBytes);
  if (!file.Ok()) return 0;
  try {
    Archive* archive = OpenArchive5(file.Path());
    int32_t count = 0;
    const SafDirEntry* dir = GetArchiveEntries(archive, &count);
    std::vector<std::string> names;
    if (dir && count > 0) CollectPaths(dir, count, 0, "", 0, names);
    for (const std::string& name : names) {
      try {
        CompareMember(archive, name, data);
      } catch (const ExceptionHandle&) {
      }
    }
    CloseArchive(archive);
  } catch (const ExceptionHandle&) {
  }
  return 0;
}
