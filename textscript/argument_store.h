// Memory for the argument texts of a group's statements: large blocks that
// never move, so that arguments cost no allocation of their own.
#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

class ArgumentStore {
 public:
  // Room for old_size + more bytes that begins with the old_size bytes at
  // old (null when old_size is 0): old itself, extended, when it is the last
  // room handed out and the block has space; else a copy in new room.
  char* Grow(char* old, size_t old_size, size_t more) {
    size_t room = static_cast<size_t>(end_ - free_);
    if (old_size > 0 && old + old_size == free_ && more <= room) {
      free_ += more;
      return old;
    }
    size_t size = old_size + more;
    if (size > room) StartBlock(size);
    char* start = free_;
    if (old_size > 0) std::memcpy(start, old, old_size);
    free_ += size;
    return start;
  }

 private:
  static constexpr size_t kBlockSize = 64 * 1024;
  // Makes a new last block of at least size bytes.
  void StartBlock(size_t size);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;  // the unused end of the last block
  char* end_ = nullptr;
};
