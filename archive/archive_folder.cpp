// ArchiveFolder: members are loose files below a folder, one open at a time.
#include "archive/archive_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "archive/archive_error.h"
#include "archive/file_io.h"
#include "archive/folder_path.h"
#include "archive/mapped_file.h"

namespace {
// Serves loose files through the archive interface. ArchiveOpen only records the folder;
// OpenMember resolves a name below it and keeps the descriptor in handle_, which Tell, StoredSize,
// Read, ReadEntry and Seek then work on. Opening another member or closing the archive closes that
// descriptor first. ExtractToFile uses descriptors of its own and leaves the open member alone.
constexpr int32_t kFolderMemberErrorLine = 926;
constexpr int64_t kMaxMemberSize = 0x7FFFFFFF;  // sizes travel as int32
}  // namespace

Archive* OpenArchiveFolder(const char* folder) {
  auto* archive = new ArchiveFolder;
  if (folder) archive->ArchiveOpen(folder);
  return archive;
}

int ArchiveFolder::ArchiveOpen(const char* folder) {
  Close();
  // An empty folder still counts as open: names then resolve without a folder in front. Only open_
  // tells this from a closed archive.
  folder_ = folder ? folder : "";
  open_ = true;
  return 1;
}

void ArchiveFolder::Close() {
  CloseMember();
  folder_.clear();
  open_ = false;
}

uint32_t ArchiveFolder::Tell() {
  int64_t pos = FilePosition(handle_);
  return pos < 0 ? 0 : static_cast<uint32_t>(pos);
}

bool ArchiveFolder::OpenMember(const char* name) {
  CloseMember();
  std::string path;
  if (!open_ || !ResolveMemberPath(folder_, name, &path)) return false;
  int fd = OpenRegularFile(path.c_str());
  if (fd < 0) return false;
  // The limit itself, 2147483647 bytes, still passes. The descriptor is closed before raising
  // because the raise does not return and handle_ does not hold it yet.
  if (FileSizeOf(fd) > kMaxMemberSize) {
    close(fd);
    RaiseArchiveError(kFolderMemberErrorLine, "ArchiveFolder::OpenMember: member of 2 GiB or more '%s'.", name);
  }
  posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  handle_ = fd;
  return true;
}

void ArchiveFolder::CloseMember() {
  if (handle_ != kNoArchiveHandle) close(handle_);
  handle_ = kNoArchiveHandle;
}

int32_t ArchiveFolder::StoredSize() {
  int64_t size = FileSizeOf(handle_);
  return size < 0 ? 0 : static_cast<int32_t>(size);
}

int32_t ArchiveFolder::Read(void* buffer, int32_t n) {
  if (handle_ == kNoArchiveHandle) return 0;
  return ReadFully(handle_, buffer, n);
}

void* ArchiveFolder::ReadByName(const char*, void*, int32_t, int32_t* count) {
  if (count) *count = 0;
  return nullptr;
}

void* ArchiveFolder::ReadEntry(const SafDirEntry*, void* buffer, int32_t n, int32_t* count) {
  if (handle_ == kNoArchiveHandle || !buffer || n < 0) {
    if (count) *count = 0;
    return nullptr;
  }
  // Zero asks for the whole member. The read at explicit offset 0 leaves the position used by Read
  // and Tell unchanged.
  if (n == 0) n = StoredSize();
  int32_t got = ReadFully(handle_, buffer, n, 0);
  if (count) *count = got;
  return buffer;
}

int32_t ArchiveFolder::Seek(int32_t offset, int32_t origin) {
  if (handle_ == kNoArchiveHandle || (origin != 0 && origin != 1)) return 0;
  int64_t base = origin == 0 ? 0 : FilePosition(handle_);
  // Offsets count 2048-byte sectors. From byte 5000, offset 1 with origin 1 goes to byte 7048 and
  // returns 7048 / 2048 = 3, rounded down. A target before the start leaves the position as it
  // was.
  int64_t target = base + int64_t{offset} * static_cast<int64_t>(kSafSectorSize);
  int64_t pos = target < 0 ? -1 : lseek(handle_, static_cast<off_t>(target), SEEK_SET);
  if (pos < 0) pos = FilePosition(handle_);
  return static_cast<int32_t>(pos / static_cast<int64_t>(kSafSectorSize));
}

const SafDirEntry* ArchiveFolder::GetEntries(int32_t* count) {
  if (count) *count = 0;
  return nullptr;
}

int32_t ArchiveFolder::ExtractToFile(const char* name, const char* path) {
  std::string source_path;
  if (!open_ || !ResolveMemberPath(folder_, name, &source_path)) return 1;
  int in = OpenRegularFile(source_path.c_str());
  if (in < 0) return 1;
  // The source is opened first, so result 1 leaves an existing target untouched. Writing through a
  // shared mapping needs a descriptor open for reading too, hence O_RDWR.
  int out = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return 2;
  }
  int32_t result = 0;
  size_t size = static_cast<size_t>(FileSizeOf(in));
  // Map refuses a length of 0, so an empty member skips the copy and succeeds with the empty file
  // just created.
  if (size != 0) {
    MappedFile source, target;
    source.Attach(in, 0);
    target.Attach(out, 1);
    const void* from = source.Map(0, size);
    void* to = target.Map(0, size);
    if (from && to)
      std::memcpy(to, from, size);
    else
      result = 2;
  }
  close(in);
  close(out);
  if (result != 0) unlink(path);
  return result;
}
