// A memory-mapped window on an open file: read-only views for inflating
// members in place, writable views that grow the file with zeros.
#pragma once
#include <cstddef>
#include <cstdint>

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() { Close(); }

  // Keeps fd (not owned) and reads its size; writable is 0 or 1, else returns 0.
  int Attach(int fd, int writable);
  // Maps [offset, offset + length) and returns a pointer to offset, or null.
  // A read-only view must lie inside the file (so a view never faults past
  // its end); a writable file is first grown with zeros to offset + length.
  void* Map(uint64_t offset, size_t length);
  // Unmaps the view; the file stays open. Returns 1.
  int Close();

  uint64_t FileSize() const { return file_size_; }
  // The view's start, rounded down to the mapping granularity (tests).
  const void* ViewBase() const { return view_; }

  // The system's mapping granularity (the page size).
  static uint64_t Granularity();

 private:
  void Unmap();

  void* view_ = nullptr;
  size_t view_length_ = 0;
  int fd_ = -1;
  uint64_t file_size_ = 0;
  int writable_ = 0;
};
