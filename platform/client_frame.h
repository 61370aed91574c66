// The client frame a canvas keeps: 800 x 600 top-down B,G,R,A rows starting on
// a 64-byte boundary, as the pictures' rows do, so that rows copied between
// them keep the same alignment; and the copy of a block into it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace plat {

template <class T>
struct CacheLineAllocator {
  using value_type = T;
  static constexpr size_t kAlignment = 64;

  CacheLineAllocator() = default;
  template <class U>
  explicit CacheLineAllocator(const CacheLineAllocator<U>&) {}

  T* allocate(size_t n) {
    const size_t bytes = (n * sizeof(T) + kAlignment - 1) & ~(kAlignment - 1);
    void* p = std::aligned_alloc(kAlignment, bytes);
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  template <class U>
  bool operator==(const CacheLineAllocator<U>&) const {
    return true;
  }
};

using ClientFrame = std::vector<uint8_t, CacheLineAllocator<uint8_t>>;

// Copies the client rect [x0, x1) x [y0, y1) (inside the frame) from rows at
// first (its top-left pixel) and stride into the frame. A block already in
// its place, drawn in the frame itself, is left as it is.
void CopyIntoFrame(uint8_t* frame, int x0, int y0, int x1, int y1, const uint8_t* first, ptrdiff_t stride);

}  // namespace plat
