// Quick save rotation over the slot files 91 to 99.
#include "script/save/quick_save.h"

#include <cstdio>

#include "app/exception_handle.h"
#include "app/utilities.h"
#include "script/save/save_slot.h"

namespace {
// Writes the new save to a file of its own before any slot is touched, then shifts the older saves
// and renames the new file into slot 91. A failure in the shift also removes that file.
constexpr const char* kQuickFile = "save/quick.dat";

bool Fail(const char* what, const std::string& path) {
  DebugPrint("quick save: cannot %s %s\n", what, path.c_str());
  std::remove(kQuickFile);
  return false;
}

bool Rotate() {
  const std::string oldest = SaveSlotPath(kLastQuickSlot);
  if (FileExists(oldest) && std::remove(oldest.c_str()) != 0) return Fail("delete", oldest);
  // Runs from 98 down to 91 so that each target is already free: 98 goes to 99, then 97 to 98.
  // Empty slots are passed over.
  for (int32_t n = kLastQuickSlot - 1; n >= kFirstQuickSlot; --n) {
    const std::string from = SaveSlotPath(n);
    // A move that fails must stop: the next one would overwrite this file.
    if (FileExists(from) && std::rename(from.c_str(), SaveSlotPath(n + 1).c_str()) != 0) return Fail("move", from);
  }
  const std::string newest = SaveSlotPath(kFirstQuickSlot);
  if (std::rename(kQuickFile, newest.c_str()) != 0) return Fail("move the quick save to", newest);
  return true;
}

}  // namespace

int32_t QuickSave() {
  if (!WriteSaveFile(kQuickFile, "")) return 0;
  return Rotate() ? 1 : 0;
}

int32_t FindQuickSaveSlot() {
  // The lowest existing number is the newest save; slot 91 gives list index 90.
  for (int32_t n = kFirstQuickSlot; n <= kLastQuickSlot; ++n) {
    if (SaveSlotExists(n)) return n - 1;
  }
  return -1;
}
