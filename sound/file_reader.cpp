// The disk-file reader: positional reads on a descriptor of its own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/path_resolve.h"
#include "sound/data_reader.h"

namespace {

// Reads a regular file with the position kept in the object, so Seek is plain arithmetic and Read
// hands the position to each pread. Open closes the former file first, and Close returns to the
// empty state, in which Read gives 0 and Seek gives -1.
class FileReader : public DataReader {
 public:
  ~FileReader() override { Close(); }

  bool Open(const char* name) override {
    Close();
    if (!name) return false;
    // Data made on Windows may spell a file's name in another case.
    fd_ = ::open(plat::ResolvePath(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    // A directory also opens read-only, so the type is checked before st_size is taken as the
    // length.
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      Close();
      return false;
    }
    size_ = static_cast<uint64_t>(st.st_size);
    // Only a hint to the kernel, so its result is not looked at.
    posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
    position_ = 0;
    return true;
  }

  void Close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    position_ = 0;
  }

  uint32_t Read(void* buffer, uint32_t n) override {
    if (fd_ < 0) return 0;
    uint32_t done = 0;
    while (done < n) {
      const ssize_t r = ::pread(fd_, static_cast<char*>(buffer) + done, n - done, static_cast<off_t>(position_));
      // End of file and an error both end the loop with the bytes read so far; a short read merely
      // goes round again.
      if (r <= 0) break;
      done += static_cast<uint32_t>(r);
      position_ += static_cast<uint64_t>(r);
    }
    return done;
  }

  int64_t Seek(int64_t offset, int origin) override {
    int64_t base = 0;
    if (origin == kSeekCurrent) {
      base = static_cast<int64_t>(position_);
    } else if (origin == kSeekEnd) {
      base = static_cast<int64_t>(size_);
    } else if (origin != kSeekSet) {
      return -1;
    }
    // A target past the end is accepted: in a 100-byte file, offset 10 from the end gives 110, and
    // the next Read returns 0.
    if (fd_ < 0 || base + offset < 0) return -1;
    position_ = static_cast<uint64_t>(base + offset);
    return static_cast<int64_t>(position_);
  }

  uint32_t Tell() const override { return static_cast<uint32_t>(position_); }
  uint64_t Size() const override { return size_; }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};

}  // namespace

std::shared_ptr<DataReader> NewFileReader() { return std::make_shared<FileReader>(); }
