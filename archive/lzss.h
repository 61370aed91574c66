// The LZSS decoder of the older archive kinds: a 4096-byte ring, flag bytes
// read lowest bit first, literals and (position, length) references.
#pragma once
#include <cstddef>

// Decodes input into output, writing at most capacity bytes; stops when
// either the input or the room runs out. Returns the bytes written.
size_t LzssDecode(void* output, size_t capacity, const void* input, size_t input_size);
