// The reference-counting convention of archives, sound sources and data readers.
#include "archive/ref_count.h"

int32_t RefCountBase::QueryInterface(const void*, void**) { return 1; }

uint32_t RefCountBase::AddRef() { return ++ref_count_; }

uint32_t RefCountBase::Release() {
  if (ref_count_ == 0) return 0;
  if (--ref_count_ == 0) {
    delete this;
    return 0;
  }
  return ref_count_;
}
