// The statements' block pool: free lists per 16-byte size class on each
// thread, cut from slabs that stay listed for the process's life. A freed
// block stays poisoned for AddressSanitizer until it is handed out again.
#include "textscript/statement_memory.h"

#include <sanitizer/asan_interface.h>

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClassCount = 32;  // blocks up to 512 bytes; larger ones come from the heap
constexpr size_t kSlabSize = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  FreeBlock* free[kClassCount] = {};
  char* slab_free = nullptr;  // the uncut end of the last slab
  char* slab_end = nullptr;
};
thread_local Pool pool;

// A slab joins a list that is never destroyed: blocks may be freed on any
// thread, and after every other static object has gone.
char* NewSlab() {
  static std::mutex& mutex = *new std::mutex;
  static auto& slabs = *new std::vector<std::unique_ptr<char[]>>;
  std::lock_guard<std::mutex> lock(mutex);
  slabs.push_back(std::make_unique_for_overwrite<char[]>(kSlabSize));
  return slabs.back().get();
}

size_t ClassOf(size_t size) { return (size + kGranule - 1) / kGranule - 1; }

// A new block cut from the last slab (kept out of the common path).
[[gnu::noinline]] void* CutBlock(size_t bytes) {
  if (static_cast<size_t>(pool.slab_end - pool.slab_free) < bytes) {
    pool.slab_free = NewSlab();
    pool.slab_end = pool.slab_free + kSlabSize;
  }
  void* block = pool.slab_free;
  pool.slab_free += bytes;
  return block;
}

}  // namespace

void* AllocateStatement(size_t size) {
  size_t c = ClassOf(size);
  if (c >= kClassCount) return ::operator new(size);
  size_t bytes = (c + 1) * kGranule;
  FreeBlock* block = pool.free[c];
  if (!block) return CutBlock(bytes);
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
  pool.free[c] = block->next;
  return block;
}

void FreeStatement(void* block, size_t size) {
  size_t c = ClassOf(size);
  if (c >= kClassCount) return ::operator delete(block);
  pool.free[c] = new (block) FreeBlock{pool.free[c]};
  ASAN_POISON_MEMORY_REGION(block, (c + 1) * kGranule);
}
