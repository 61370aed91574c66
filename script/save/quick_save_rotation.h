// The quick-save rotation as single file operations, each atomic by itself, so
// that a kill between any two leaves slots 91 to 99 a gapless history: every
// slot holds its old file or its new one, one entry at most shown twice.
#pragma once
#include <string>
#include <vector>

inline constexpr const char* kQuickSaveFile = "save/quick.dat";
inline constexpr const char* kRotationTemporary = "save/rotate.tmp";

struct RotationStep {
  enum Kind {
    kRemove,  // removes to (nothing when it is missing)
    kLink,    // makes to a second name of from, or a copy where links are not supported
    kRename,  // renames from over to
  };
  Kind kind;
  std::string from, to;
};

// The steps that rotate the slot files on disk now: remove a stale
// temporary; from slot 98 down to 91 put a copy of the slot over the next one
// (a missing slot removes the next one), so that slot n is never missing
// before its copy is in place; then rename the quick save to slot 91.
std::vector<RotationStep> PlanQuickSaveRotation();
// False, after logging, when the step's file operation fails.
bool ApplyRotationStep(const RotationStep& step);
