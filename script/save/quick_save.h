// The quick save and its history of nine slot files, 91 the newest.
#pragma once
#include <cstdint>

inline constexpr int32_t kFirstQuickSlot = 91;
inline constexpr int32_t kLastQuickSlot = 99;

// Writes "save/quick.dat", drops slot 99, moves 91..98 up by one and makes
// the new file slot 91. 1 on success; 0 leaves every slot as it was, except
// that a failure while moving them up keeps what was moved so far.
int32_t QuickSave();
// The list index (slot - 1) of the newest quick save, or -1.
int32_t FindQuickSaveSlot();
