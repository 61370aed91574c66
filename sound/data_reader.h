// Readers of the bytes behind a streamed source: a disk file or one member
// of an archive, each with its own position.
#pragma once
#include <cstdint>
#include <memory>

class Archive;

class DataReader {
 public:
  virtual ~DataReader() = default;

  // Opens the named file or member, closing what was open first.
  virtual bool Open(const char* name) = 0;
  virtual void Close() = 0;
  // Reads up to n bytes at the position; the count read.
  virtual uint32_t Read(void* buffer, uint32_t n) = 0;
  // origin 0 from the start, 1 from the position, 2 from the end. Returns the
  // new position from the start, or -1 (position kept) for a target before
  // the start or another origin.
  virtual int64_t Seek(int64_t offset, int origin) = 0;
  virtual uint32_t Tell() const = 0;
  virtual uint64_t Size() const = 0;
};

enum SeekOrigin : int { kSeekSet = 0, kSeekCurrent = 1, kSeekEnd = 2 };

std::shared_ptr<DataReader> NewFileReader();
std::shared_ptr<DataReader> NewArchiveReader(Archive* archive);
