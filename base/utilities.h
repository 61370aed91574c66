// Small shared helpers: the engine's random numbers, file helpers and the path
// composer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/rect.h"

// Linear congruential generator with its own seed (1 when a run starts).
int32_t Random();
// Restores the seed to its start value.
void ResetRandom();

void SwapBytes(void* a, void* b, size_t length);

// File names are matched without regard to case (plat::ResolvePath).

// 1 when path names a regular file that opens for reading.
int FileExists(const std::string& path);

// Reads a whole file. With buffer given, the file must fit capacity bytes.
// Without, a new buffer of the file's length (at least 1 byte) is returned in
// owned, and capacity is the largest length accepted (0: any). Returns the
// data pointer, or null when the file cannot be opened, is larger than
// capacity or reads short; size receives the length.
uint8_t* ReadWholeFile(const std::string& path, uint8_t* buffer, size_t capacity, size_t* size,
                       std::unique_ptr<uint8_t[]>* owned = nullptr);

// Splits source into folder, name and extension ("/" and a backslash outside
// a double-byte pair separate folders), replaces each part given, and joins
// them. Paths have no drive part; the drive argument replaces a leading prefix.
// With an empty name and extension the result is the folder ending in "/".
std::string ComposePath(const std::string& source, const char* drive, const char* folder,
                        const char* name, const char* extension);
