// Whole reads from file descriptors, zeroing what the file cannot supply.
#include "archive/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Reads from descriptors in full and answers questions about them. ReadFully loops until n bytes
// have arrived, the file ends or an error occurs, then zeroes the remainder: asked for 10 bytes
// with 4 left, it returns 4 and clears 6. An error is therefore reported only as a short count.
int32_t ReadFully(int fd, void* buffer, int32_t n, int64_t offset) {
  if (n <= 0) return 0;
  auto* out = static_cast<char*>(buffer);
  size_t done = 0, want = static_cast<size_t>(n);
  while (done < want) {
    ssize_t got = offset < 0 ? read(fd, out + done, want - done)
                             : pread(fd, out + done, want - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  std::memset(out + done, 0, want - done);
  return static_cast<int32_t>(done);
}

int OpenRegularFile(const char* path) {
  // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  // Once the file is known to be regular, clearing the status flags removes O_NONBLOCK from the
  // descriptor.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int64_t FileSizeOf(int fd) {
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return -1;
  return st.st_size;
}

int64_t FilePosition(int fd) { return fd < 0 ? -1 : lseek(fd, 0, SEEK_CUR); }
