// Memory for statements. A scenario makes and frees them by the hundred
// thousand, so freed blocks are kept by size for the next scenario, and new
// ones are cut from large slabs that are never given back.
#pragma once
#include <cstddef>

void* AllocateStatement(size_t size);
void FreeStatement(void* block, size_t size);
