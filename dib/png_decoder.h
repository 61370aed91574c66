// PNG pictures held in memory to packed DIBs (through libpng): 1, 4 or 8
// bits with a colour table, 24-bit B, G, R or 32-bit B, G, R, A rows.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dib/packed_dib.h"

class Archive;

// Empty on any failure; libpng errors are reported in a message box,
// warnings go to the debug output.
PackedDib DecodePng(const uint8_t* data, size_t size);
// Loads the member (LoadFile: a missing member throws) and decodes it.
PackedDib DecodePngMember(Archive* archive, const char* name);
