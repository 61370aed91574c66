// The archive-member reader: positional reads of a raw member through the
// archive's descriptor; a compressed member is inflated whole into memory.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "sound/data_reader.h"

namespace {

class ArchiveReader : public DataReader {
 public:
  // A folder archive has one member file open at a time, so every reader
  // gets a private folder archive of its own.
  explicit ArchiveReader(Archive* archive) {
    if (const char* folder = ArchiveFolderPath(archive)) {
      archive_ = OpenArchiveFolder(folder);
      owns_archive_ = true;
    } else {
      archive_ = archive;
    }
  }

  ~ArchiveReader() override {
    Close();
    if (owns_archive_) CloseArchive(archive_);
  }

  bool Open(const char* name) override {
    Close();
    if (!archive_ || !name) return false;
    const int32_t size = OpenMemberSize(archive_, name);
    if (size <= 0) {
      CloseMember(archive_);
      return false;
    }
    member_open_ = true;
    if (archive_->OriginalSize() != 0) {
      // Inflating reads the whole member at once: keep it in memory.
      memory_.resize(static_cast<size_t>(size));
      try {
        ReadMember(archive_, memory_.data(), size);
      } catch (const ExceptionHandle&) {
        Close();
        return false;
      }
      CloseMember(archive_);
      member_open_ = false;
      in_memory_ = true;
      start_ = 0;
    } else {
      fd_ = ArchiveHandle(archive_);
      start_ = ArchiveTell(archive_);
      // A shared archive's descriptor outlives its current member, and the
      // sound thread, which closes readers, must not touch a shared archive.
      if (!owns_archive_) {
        CloseMember(archive_);
        member_open_ = false;
      }
    }
    size_ = static_cast<uint32_t>(size);
    position_ = start_;
    return true;
  }

  void Close() override {
    if (member_open_) CloseMember(archive_);
    member_open_ = false;
    in_memory_ = false;
    memory_.clear();
    fd_ = kNoArchiveHandle;
    size_ = 0;
    start_ = position_ = 0;
  }

  uint32_t Read(void* buffer, uint32_t n) override {
    const uint64_t offset = position_ - start_;
    if (offset >= size_) return 0;
    const uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(n, size_ - offset));
    uint32_t done = 0;
    if (in_memory_) {
      std::memcpy(buffer, memory_.data() + offset, want);
      done = want;
    } else {
      while (done < want) {
        const ssize_t r = ::pread(fd_, static_cast<char*>(buffer) + done, want - done,
                                  static_cast<off_t>(position_ + done));
        if (r <= 0) break;
        done += static_cast<uint32_t>(r);
      }
    }
    position_ += done;
    return done;
  }

  // Origin 2 is the end plus the offset, as for a disk file.
  int64_t Seek(int64_t offset, int origin) override {
    int64_t target = 0;
    if (origin == kSeekSet) {
      target = static_cast<int64_t>(start_) + offset;
    } else if (origin == kSeekCurrent) {
      target = static_cast<int64_t>(position_) + offset;
    } else if (origin == kSeekEnd) {
      target = static_cast<int64_t>(start_) + size_ + offset;
    } else {
      return -1;
    }
    if (target < static_cast<int64_t>(start_)) return -1;
    position_ = static_cast<uint64_t>(target);
    return static_cast<int64_t>(position_ - start_);
  }

  uint32_t Tell() const override { return static_cast<uint32_t>(position_ - start_); }
  uint64_t Size() const override { return size_; }

 private:
  Archive* archive_ = nullptr;
  bool owns_archive_ = false;
  bool member_open_ = false;
  bool in_memory_ = false;
  std::vector<uint8_t> memory_;
  ArchiveFileHandle fd_ = kNoArchiveHandle;
  uint32_t size_ = 0;
  uint64_t start_ = 0;
  uint64_t position_ = 0;
};

}  // namespace

std::shared_ptr<DataReader> NewArchiveReader(Archive* archive) { return std::make_shared<ArchiveReader>(archive); }
