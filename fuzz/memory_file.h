// Bytes as a file that readers open by name: a memory file named by its
// /proc path, for fuzz targets that give their input to code that opens paths.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

class MemoryFile {
 public:
  MemoryFile(const void* bytes, size_t size) : fd_(::memfd_create("fuzz", MFD_CLOEXEC)) {
    if (fd_ >= 0 && ::write(fd_, bytes, size) != static_cast<ssize_t>(size)) {
      ::close(fd_);
      fd_ = -1;
    }
    std::snprintf(path_, sizeof path_, "/proc/self/fd/%d", fd_);
  }
  ~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // False when the file could not be made.
  bool Ok() const { return fd_ >= 0; }
  const char* Path() const { return path_; }

 private:
  int fd_;
  char path_[48];
};
