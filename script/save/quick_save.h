// The quick save and its history of nine slot files, 91 the newest.
#pragma once
#include <cstdint>

inline constexpr int32_t kFirstQuickSlot = 91;
inline constexpr int32_t kLastQuickSlot = 99;

// Writes "save/quick.dat", drops slot 99, moves 91..98 up by one and makes
// the new file slot 91. 1 on success; 0 when the save cannot be written or a
// move fails, which stops the rotation with a gapless history (each slot its
// old file or its new one) and no temporary left.
int32_t QuickSave();
// The list index (slot - 1) of the newest quick save, or -1.
int32_t FindQuickSaveSlot();
