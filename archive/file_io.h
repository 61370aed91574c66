// Whole reads from file descriptors that never leave stale bytes: whatever
// the file cannot supply is zeroed.
#pragma once
#include <cstdint>

// Reads up to n bytes at the current position (pread at offset when offset
// is not negative), retrying short reads; zeroes the rest of buffer.
// Returns the bytes read.
int32_t ReadFully(int fd, void* buffer, int32_t n, int64_t offset = -1);

// Opens a regular file for reading, or returns -1. A FIFO, device or folder
// is refused without blocking on it.
int OpenRegularFile(const char* path);

// The current position of fd, or -1.
int64_t FilePosition(int fd);

// The size of the open file, or -1.
int64_t FileSizeOf(int fd);
