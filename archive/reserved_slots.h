// Operations of the reference-counting convention and of the archive interface
// that nothing in the program calls, with the bodies every implementer inherits.
#pragma once
#include <cstdint>

// They keep both interfaces complete, every operation in its place; a new kind
// of archive or counted object inherits these bodies and never writes them.

// The query slot of every reference-counted object.
class RefCountReservedSlots {
 public:
  // A stub: ignores both arguments and returns 1.
  virtual int32_t QueryInterface(const void* /*id*/, void** /*out*/) { return 1; }

 protected:
  virtual ~RefCountReservedSlots() = default;
};

// The archive operations only the older archive kinds used.
class ArchiveReservedSlots {
 public:
  // Does nothing; the older kinds kept their directory in the caller's buffer.
  virtual void SetDirectoryBuffer(void* /*buffer*/) {}
  // Do nothing; the second returns 1.
  virtual void Reserved8() {}
  virtual int32_t Reserved19() { return 1; }

 protected:
  virtual ~ArchiveReservedSlots() = default;
};
