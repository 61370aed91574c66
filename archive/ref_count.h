// The reference-counting convention of archives: AddRef and Release (and the
// query stub of reserved_slots.h); a new object holds one reference.
#pragma once
#include <cstdint>

#include "archive/reserved_slots.h"

class RefCountBase : public RefCountReservedSlots {
 public:
  RefCountBase() = default;
  RefCountBase(const RefCountBase&) = delete;
  RefCountBase& operator=(const RefCountBase&) = delete;

  // Returns the new count.
  virtual uint32_t AddRef();
  // A count of 0 stays 0 and returns 0; reaching 0 deletes the object.
  virtual uint32_t Release();

 protected:
  ~RefCountBase() override = default;

 private:
  uint32_t ref_count_ = 1;
};
