// The reference-counting convention shared by archives, sound sources and
// data readers: a query stub, AddRef and Release; a new object holds one reference.
#pragma once
#include <cstdint>

class RefCountBase {
 public:
  RefCountBase() = default;
  RefCountBase(const RefCountBase&) = delete;
  RefCountBase& operator=(const RefCountBase&) = delete;

  // A stub: ignores both arguments and returns 1.
  virtual int32_t QueryInterface(const void* id, void** out);
  // Returns the new count.
  virtual uint32_t AddRef();
  // A count of 0 stays 0 and returns 0; reaching 0 deletes the object.
  virtual uint32_t Release();

 protected:
  virtual ~RefCountBase() = default;

 private:
  uint32_t ref_count_ = 1;
};
