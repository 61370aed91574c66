// Member lookup in a ".saf" directory tree: blank-padded 20-character
// components compared without regard to ASCII case.
#pragma once
#include <cstdint>

#include "archive/saf_format.h"

// Index of the file entry named by name ("/" or a backslash outside a
// double-byte pair separate folders; a drive prefix is ignored), or -1.
// Folder components match folder entries only and the last component file
// entries only; every child range is checked against count.
int32_t FindSafEntry(const SafDirEntry* directory, int32_t count, const char* name);
