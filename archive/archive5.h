// Archive5: the read-only ".saf" archive, a sector-aligned file with a
// directory tree of 32-byte entries and raw or zlib members.
#pragma once
#include <vector>

#include "archive/archive.h"

// Gives read access to the members of one ".saf" file. What lasts between calls is the directory
// entries, a current index and one file handle, so the calls on an object depend on their order.
// CloseMember does nothing, which leaves the handle open between members. Close runs in the
// destructor at the latest, and that is protected, so outside code cannot delete an Archive5
// directly.
class Archive5 : public Archive {
 public:
  Archive5() = default;

  int ArchiveOpen(const char* path) override;
  void Close() override;
  uint32_t Tell() override;
  ArchiveFileHandle GetHandle() override { return handle_; }
  int32_t Find(const SafDirEntry* directory, int32_t count, const char* name) override;
  bool OpenMember(const char* name) override;
  void CloseMember() override {}
  int32_t StoredSize() override;
  int32_t OriginalSize() override;
  void ReadDecode(void* buffer) override;
  int32_t Read(void* buffer, int32_t n) override;
  void* ReadByName(const char* name, void* buffer, int32_t n, int32_t* count) override;
  void* ReadEntry(const SafDirEntry* entry, void* buffer, int32_t n, int32_t* count) override;
  int32_t Seek(int32_t offset, int32_t origin) override;
  const SafDirEntry* GetEntries(int32_t* count) override;
  const SafDirEntry* CurrentEntry() override;
  int32_t ExtractToFile(const char* name, const char* path) override;

 protected:
  ~Archive5() override { Close(); }

 private:
  void ReadDirectory(const char* path);

  std::vector<SafDirEntry> directory_;
  // Starts at -1, which is no valid index.
  int32_t current_ = -1;
  ArchiveFileHandle handle_ = kNoArchiveHandle;
};
