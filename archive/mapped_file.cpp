// Memory-mapped windows on open files through mmap.
#include "archive/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Keeps at most one mapped view of a borrowed descriptor. Attach records the descriptor and its
// size, and Map replaces the previous view, so pointers from an earlier Map become invalid. Close
// drops the view but keeps the descriptor, so Map can be called again.
bool ReadFileSize(int fd, uint64_t* size) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}
}  // namespace

uint64_t MappedFile::Granularity() {
  static const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  return page;
}

int MappedFile::Attach(int fd, int writable) {
  if (writable != 0 && writable != 1) return 0;
  Close();
  fd_ = fd;
  writable_ = writable;
  file_size_ = 0;
  // Attach still returns 1 when the size cannot be read; the failure shows later, as a null from
  // Map.
  if (!ReadFileSize(fd, &file_size_)) fd_ = -1;
  return 1;
}

void* MappedFile::Map(uint64_t offset, size_t length) {
  Unmap();
  if (fd_ < 0 || length == 0 || offset + length < offset) return nullptr;
  uint64_t end = offset + length;
  if (end > file_size_) {
    if (!writable_) return nullptr;
    if (ftruncate(fd_, static_cast<off_t>(end)) != 0 || !ReadFileSize(fd_, &file_size_) ||
        file_size_ < end)
      return nullptr;
  }
  // mmap needs a page-aligned offset. With 4096-byte pages, offset 5000 and length 100 give base
  // 4096, span 1004 and a result 904 bytes into the view.
  uint64_t base = offset - offset % Granularity();
  size_t span = static_cast<size_t>(end - base);
  int prot = writable_ ? PROT_READ | PROT_WRITE : PROT_READ;
  void* view = mmap(nullptr, span, prot, MAP_SHARED, fd_, static_cast<off_t>(base));
  if (view == MAP_FAILED) return nullptr;
  view_ = view;
  view_length_ = span;
  return static_cast<uint8_t*>(view) + (offset - base);
}

void MappedFile::Unmap() {
  if (view_) munmap(view_, view_length_);
  view_ = nullptr;
  view_length_ = 0;
}

int MappedFile::Close() {
  Unmap();
  return 1;
}
