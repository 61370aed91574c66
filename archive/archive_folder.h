// ArchiveFolder: the archive interface over a plain folder, for loose
// development files; a member name is a path below the folder.
#pragma once
#include <string>

#include "archive/archive.h"

class ArchiveFolder : public Archive {
 public:
  ArchiveFolder() = default;

  int ArchiveOpen(const char* folder) override;
  void Close() override;
  uint32_t Tell() override;
  ArchiveFileHandle GetHandle() override { return handle_; }
  int32_t Find(const SafDirEntry*, int32_t, const char*) override { return -1; }
  bool OpenMember(const char* name) override;
  void CloseMember() override;
  int32_t StoredSize() override;
  int32_t OriginalSize() override { return 0; }
  void ReadDecode(void*) override {}
  int32_t Read(void* buffer, int32_t n) override;
  void* ReadByName(const char* name, void* buffer, int32_t n, int32_t* count) override;
  void* ReadEntry(const SafDirEntry* entry, void* buffer, int32_t n, int32_t* count) override;
  int32_t Seek(int32_t offset, int32_t origin) override;
  const SafDirEntry* GetEntries(int32_t* count) override;
  const SafDirEntry* CurrentEntry() override { return nullptr; }
  int32_t ExtractToFile(const char* name, const char* path) override;

  // The folder given to ArchiveOpen; null while closed.
  const char* FolderPath() const { return open_ ? folder_.c_str() : nullptr; }

 protected:
  ~ArchiveFolder() override { Close(); }

 private:
  bool open_ = false;
  std::string folder_;
  ArchiveFileHandle handle_ = kNoArchiveHandle;
};
