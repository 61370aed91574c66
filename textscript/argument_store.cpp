// The statements' argument memory.
#include "textscript/argument_store.h"

#include <algorithm>

// Adds a block of 64 KiB, or of exactly size when larger, for Grow to fill.
void ArgumentStore::StartBlock(size_t size) {
  size_t block = std::max(size, kBlockSize);
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
  free_ = blocks_.back().get();
  end_ = free_ + block;
}
