// The reference count of archives: a new object holds one reference.
#include "archive/ref_count.h"

uint32_t RefCountBase::AddRef() { return ++ref_count_; }

uint32_t RefCountBase::Release() {
  if (ref_count_ == 0) return 0;
  if (--ref_count_ == 0) {
    delete this;
    return 0;
  }
  return ref_count_;
}
