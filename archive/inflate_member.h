// One zlib inflate of a whole stored member into a buffer of its unpacked size.
#pragma once
#include <cstddef>

// Inflates input into output (room bytes) in one call. Returns true on
// "stream end" or "OK" (a stream that stops early is accepted); the unwritten
// rest of output is zeroed either way. On failure *message gets zlib's text,
// or "???" when it gives none.
bool InflateMember(const void* input, size_t input_size, void* output, size_t room,
                   const char** message);
