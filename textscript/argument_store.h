// Memory for the arguments of a group's statements: large blocks that never
// move and are freed with the group, so that arguments cost no allocation of
// their own.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

class ArgumentStore {
 public:
  // size bytes aligned for a pointer, valid until the store is destroyed.
  void* Allocate(size_t size) {
    size = (size + kAlign - 1) & ~(kAlign - 1);
    if (size > static_cast<size_t>(end_ - free_)) StartBlock(size);
    void* start = free_;
    free_ += size;
    return start;
  }

 private:
  static constexpr size_t kAlign = alignof(void*);
  static constexpr size_t kBlockSize = 64 * 1024;
  // Makes a new last block of at least size bytes.
  void StartBlock(size_t size);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;  // the unused end of the last block
  char* end_ = nullptr;
};
