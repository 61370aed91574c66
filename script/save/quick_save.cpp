// Quick save rotation over the slot files 91 to 99.
#include "script/save/quick_save.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/exception_handle.h"
#include "base/utilities.h"
#include "platform/file_write.h"
#include "script/save/quick_save_rotation.h"
#include "script/save/save_slot.h"

namespace {

// Names the file the step works on: a remove step has no from, so to is printed. The reason comes
// from errno, so nothing that may change it can run between the failing operation and this call.
// Returning false lets callers write "|| Fail(...)".
bool Fail(const char* what, const RotationStep& step) {
  DebugPrint("quick save: cannot %s %s: %s\n", what, (step.from.empty() ? step.to : step.from).c_str(),
             std::strerror(errno));
  return false;
}

// A copy of from at to, for folders whose file system has no hard links.
bool CopyFile(const std::string& from, const std::string& to) {
  size_t size = 0;
  std::unique_ptr<uint8_t[]> owned;
  const uint8_t* bytes = ReadWholeFile(from, nullptr, kSaveMaximumSize, &size, &owned);
  return bytes && plat::WriteFileAtomically(to, {reinterpret_cast<const char*>(bytes), size});
}

}  // namespace

std::vector<RotationStep> PlanQuickSaveRotation() {
  // A leftover temporary has to go first, since link() fails when its target name exists.
  std::vector<RotationStep> steps{{RotationStep::kRemove, "", kRotationTemporary}};
  // Runs downwards so that a slot is overwritten only after its own file has a name one higher.
  // With only 91 and 92 present, slots 99 to 94 are removed, 92 goes to 93, 91 to 92, and the
  // quick save then takes 91.
  for (int32_t n = kLastQuickSlot - 1; n >= kFirstQuickSlot; --n) {
    const std::string from = SaveSlotPath(n), to = SaveSlotPath(n + 1);
    // Looked up while planning, so the plan fits only the files as they are now and must be
    // applied before the slots change.
    if (FileExists(from)) {
      steps.push_back({RotationStep::kLink, from, kRotationTemporary});
      steps.push_back({RotationStep::kRename, kRotationTemporary, to});
    } else {
      steps.push_back({RotationStep::kRemove, "", to});
    }
  }
  steps.push_back({RotationStep::kRename, kQuickSaveFile, SaveSlotPath(kFirstQuickSlot)});
  return steps;
}

bool ApplyRotationStep(const RotationStep& step) {
  switch (step.kind) {
    case RotationStep::kRemove:
      return ::unlink(step.to.c_str()) == 0 || errno == ENOENT || Fail("delete", step);
    case RotationStep::kLink:
      if (::link(step.from.c_str(), step.to.c_str()) == 0) return true;
      // These three errors mean that a link cannot be made here, so the bytes are copied instead;
      // another error ends the step.
      if (errno != EPERM && errno != ENOTSUP && errno != EMLINK) return Fail("link", step);
      return CopyFile(step.from, step.to) || Fail("copy", step);
    case RotationStep::kRename:
      if (std::rename(step.from.c_str(), step.to.c_str()) != 0) return Fail("move", step);
      // Renaming a name over another name of the same file (a rotation that
      // a kill stopped after a link) leaves both names in place.
      ::unlink(step.from.c_str());
      return true;
  }
  return false;
}

int32_t QuickSave() {
  // The new save is complete on disk before a slot is touched, so a failed write leaves the
  // history as it was.
  if (!WriteSaveFile(kQuickSaveFile, "")) return 0;
  for (const RotationStep& step : PlanQuickSaveRotation()) {
    if (ApplyRotationStep(step)) continue;
    std::remove(kRotationTemporary);
    std::remove(kQuickSaveFile);
    return 0;
  }
  return 1;
}

int32_t FindQuickSaveSlot() {
  for (int32_t n = kFirstQuickSlot; n <= kLastQuickSlot; ++n) {
    // Counting up from 91 meets the newest first; slot 91 gives list index 90.
    if (SaveSlotExists(n)) return n - 1;
  }
  return -1;
}
