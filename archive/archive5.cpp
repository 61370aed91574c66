// Archive5: ".saf" archives read through one file descriptor; the directory
// is checked whole when the archive opens.
#include "archive/archive5.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "archive/archive_error.h"
#include "archive/file_io.h"
#include "archive/inflate_member.h"
#include "archive/mapped_file.h"
#include "archive/saf_lookup.h"
#include "base/byte_codec.h"

namespace {
// Serves \".saf\" members from one descriptor and a directory decoded into memory at open.
// ArchiveOpen calls ReadDirectory, whose checks bound the offsets and sizes that the later calls
// rely on. OpenMember records an index in current_ and seeks to the data; Read, ReadDecode and
// Seek then work from that shared position. ReadByName, ReadEntry and ExtractToFile take their
// offsets from the entry instead, so they leave the current member and the position alone.
constexpr uint32_t kMaxMemberSize = 0x7FFFFFFF;  // sizes travel as int32
// Deflate never expands more than 1032:1; a larger claim is corrupt and would
// only allocate and zero memory that no stream can fill.
constexpr uint64_t kMaxInflateRatio = 1032;

const uint8_t kNoInput = 0;  // a valid pointer for an empty stored member

[[noreturn]] void RaiseCorrupt(const char* what, const std::string& path) {
  RaiseArchiveError(kArchiveOpenErrorLine, "ArchiveOpen: %s '%s'.", what, path.c_str());
}
}  // namespace

Archive* OpenArchive5(const char* path) {
  auto* archive = new Archive5;
  if (!path) return archive;
  // The new object's one reference belongs to this function until it returns the pointer, so a
  // failed open must release it before the error travels on.
  try {
    if (archive->ArchiveOpen(path)) return archive;
  } catch (...) {
    archive->Release();
    throw;
  }
  archive->Release();
  return nullptr;
}

int Archive5::ArchiveOpen(const char* path) {
  // Drops an earlier file and directory first, so an object can be reopened and a failed open
  // leaves it closed.
  Close();
  int fd = OpenRegularFile(path);
  if (fd < 0) RaiseArchiveError(kArchiveOpenErrorLine, "ArchiveOpen: File not found '%s'.", path);
  posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  // Stored before the directory is read, because ReadDirectory reads through handle_ and Close in
  // the catch block needs it to free the descriptor.
  handle_ = fd;
  try {
    ReadDirectory(path);
  } catch (...) {
    Close();
    throw;
  }
  return 1;
}

void Archive5::ReadDirectory(const char* path) {
  std::string name(path);
  uint8_t header[kSafHeaderSize];
  if (ReadFully(handle_, header, sizeof header, 0) != sizeof header) RaiseCorrupt("truncated header", name);
  ByteReader fields(header);
  uint16_t version = 0, count = 0;
  fields.U16(version);
  fields.U16(count);
  // The root check at the end looks at directory[0], so at least one entry must exist.
  if (count == 0) RaiseCorrupt("empty directory", name);

  // The count is 16 bits wide, so this is at most 65535 * 32 = 2097120 bytes and fits the int32
  // size below.
  std::vector<uint8_t> bytes(count * kSafEntrySize);
  int32_t size = static_cast<int32_t>(bytes.size());
  if (ReadFully(handle_, bytes.data(), size, kSafHeaderSize) != size) RaiseCorrupt("truncated directory", name);

  uint64_t file_size = static_cast<uint64_t>(FileSizeOf(handle_));
  std::vector<SafDirEntry> directory(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* raw = &bytes[i * kSafEntrySize];
    // Must come before decoding, as the XOR covers all 32 bytes, the folder bit included. The
    // counter restarts for each entry.
    if (version == kSafVersionScrambled) ScrambleSafEntry(raw);
    SafDirEntry& e = directory[i];
    e = DecodeSafEntry(raw);
    if (e.IsFolder()) {
      // The sum is taken in 64 bits: First 0xFFFFFFFF with Size 2 would wrap to 1 in 32 bits and
      // pass.
      if (uint64_t{e.First} + e.Size > count) RaiseCorrupt("folder children past the directory", name);
    } else {
      if (e.StoredSize > kMaxMemberSize || e.Size > kMaxMemberSize) RaiseCorrupt("member of 2 GiB or more", name);
      // A member at sector 3 with 100 stored bytes starts at 6144 and needs a file of at least
      // 6244 bytes. An empty member has no data to place, so its sector is not checked.
      if (e.StoredSize != 0 && e.DataOffset() + e.StoredSize > file_size)
        RaiseCorrupt("member past the end of the file", name);
      // For 10 stored bytes the limit is 10 * 1032 + 2048 = 12368. A raw member has Size 0 and
      // passes.
      if (e.Size > e.StoredSize * kMaxInflateRatio + kSafSectorSize)
        RaiseCorrupt("unpacked size beyond what its stream can hold", name);
    }
  }
  if (!directory[0].IsFolder()) RaiseCorrupt("root entry is not a folder", name);
  // Published only after every entry has passed, so a throw above leaves directory_ empty.
  directory_ = std::move(directory);
}

void Archive5::Close() {
  if (handle_ != kNoArchiveHandle) close(handle_);
  // Resetting the handle makes a second Close harmless; closing the old number again could hit a
  // descriptor since reused for another file.
  handle_ = kNoArchiveHandle;
  directory_.clear();
  current_ = -1;
}

uint32_t Archive5::Tell() {
  int64_t pos = FilePosition(handle_);
  return pos < 0 ? 0 : static_cast<uint32_t>(pos);
}

int32_t Archive5::Find(const SafDirEntry* directory, int32_t count, const char* name) {
  return FindSafEntry(directory, count, name);
}

bool Archive5::OpenMember(const char* name) {
  current_ = Find(directory_.data(), static_cast<int32_t>(directory_.size()), name);
  if (current_ < 0) return false;
  lseek(handle_, static_cast<off_t>(directory_[current_].DataOffset()), SEEK_SET);
  return true;
}

int32_t Archive5::StoredSize() {
  return current_ < 0 ? 0 : static_cast<int32_t>(directory_[current_].StoredSize);
}

int32_t Archive5::OriginalSize() {
  return current_ < 0 ? 0 : static_cast<int32_t>(directory_[current_].Size);
}

void Archive5::ReadDecode(void* buffer) {
  if (current_ < 0) return;
  const SafDirEntry& e = directory_[current_];
  // A raw member leaves buffer untouched here; ReadMember sends those to Read instead.
  if (e.Size == 0) return;
  const void* input = &kNoInput;
  MappedFile view;
  if (e.StoredSize != 0) {
    view.Attach(handle_, 0);
    // The stream is taken from the shared position, not from the entry's offset, so this must
    // follow OpenMember with no Read or Seek between that moves it. Mapping does not advance the
    // position.
    int64_t pos = FilePosition(handle_);
    input = pos < 0 ? nullptr : view.Map(static_cast<uint64_t>(pos), e.StoredSize);
  }
  const char* message = "???";
  if (!input) {
    // Matches InflateMember, which also zeroes what it could not write, so the caller's buffer
    // holds no stale bytes when the error is raised.
    std::memset(buffer, 0, e.Size);
    message = "member cannot be mapped";
  } else if (InflateMember(input, e.StoredSize, buffer, e.Size, &message)) {
    return;
  }
  RaiseArchiveError(kInflateErrorLine, "Archive5::ReadDecode: inflate error '%s'.", message);
}

int32_t Archive5::Read(void* buffer, int32_t n) {
  if (handle_ == kNoArchiveHandle) return 0;
  return ReadFully(handle_, buffer, n);
}

void* Archive5::ReadByName(const char* name, void* buffer, int32_t n, int32_t* count) {
  int32_t index = Find(directory_.data(), static_cast<int32_t>(directory_.size()), name);
  if (index < 0) {
    if (count) *count = 0;
    return nullptr;
  }
  return ReadEntry(&directory_[index], buffer, n, count);
}

void* Archive5::ReadEntry(const SafDirEntry* entry, void* buffer, int32_t n, int32_t* count) {
  // Only a pointer into this archive's own directory is accepted, since only those entries were
  // checked against this file.
  bool ours = !directory_.empty() && entry >= directory_.data() && entry < directory_.data() + directory_.size();
  if (!ours || entry->IsFolder() || !buffer || n < 0) {
    if (count) *count = 0;
    return nullptr;
  }
  if (n == 0) n = static_cast<int32_t>(entry->StoredSize);
  int32_t got = ReadFully(handle_, buffer, n, static_cast<int64_t>(entry->DataOffset()));
  if (count) *count = got;
  return buffer;
}

int32_t Archive5::Seek(int32_t offset, int32_t origin) {
  if (current_ < 0 || (origin != 0 && origin != 1)) return 0;
  int64_t start = static_cast<int64_t>(directory_[current_].DataOffset());
  int64_t base = origin == 0 ? start : FilePosition(handle_);
  // With a start of 6144 and the position at 8292, offset 1 from origin 1 moves to 10340. The
  // result is (10340 - 6144) / 2048 = 2, the part sector dropped.
  int64_t target = base + int64_t{offset} * static_cast<int64_t>(kSafSectorSize);
  int64_t pos = target < 0 ? -1 : lseek(handle_, static_cast<off_t>(target), SEEK_SET);
  // A refused or failed move leaves the position where it was, and that position is what gets
  // reported.
  if (pos < 0) pos = FilePosition(handle_);
  return static_cast<int32_t>((pos - start) / static_cast<int64_t>(kSafSectorSize));
}

const SafDirEntry* Archive5::GetEntries(int32_t* count) {
  if (count) *count = static_cast<int32_t>(directory_.size());
  return directory_.empty() ? nullptr : directory_.data();
}

const SafDirEntry* Archive5::CurrentEntry() { return current_ < 0 ? nullptr : &directory_[current_]; }

int32_t Archive5::ExtractToFile(const char* name, const char* path) {
  int32_t index = Find(directory_.data(), static_cast<int32_t>(directory_.size()), name);
  if (index < 0) return 1;
  // The output is filled through a mapping, which needs read access to the descriptor even for
  // writing, hence O_RDWR.
  int out = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return 2;
  const SafDirEntry& e = directory_[index];
  size_t out_size = e.Size != 0 ? e.Size : e.StoredSize;
  int32_t result = 0;
  // An empty member skips the mappings, as a zero-length one cannot be made, and leaves an empty
  // file with result 0.
  if (out_size != 0) {
    MappedFile source, target;
    source.Attach(handle_, 0);
    target.Attach(out, 1);
    const void* input = e.StoredSize != 0 ? source.Map(e.DataOffset(), e.StoredSize) : &kNoInput;
    void* output = target.Map(0, out_size);
    const char* message;
    if (!output) {
      result = 2;
    } else if (!input) {
      result = 3;
    } else if (e.Size == 0) {
      std::memcpy(output, input, out_size);
    } else if (!InflateMember(input, e.StoredSize, output, out_size, &message)) {
      result = 3;
    }
  }
  // Both views were unmapped when the block above ended, so the descriptor is closed after its
  // last use.
  close(out);
  if (result != 0) unlink(path);
  return result;
}
