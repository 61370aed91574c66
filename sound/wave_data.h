// RIFF WAVE images held in memory: finding the format and data chunks within
// the bytes actually there.
#pragma once
#include <cstddef>
#include <cstdint>

#include "sound/wave_format.h"

// Walks the chunks of a RIFF WAVE image of image_size bytes. Each out
// pointer may be null when that item is not wanted; the others are cleared
// and then filled. A "fmt " chunk of 14 to 17 bytes leaves the missing fields
// 0. Fails, with a line to the debug output, on a wrong header, a RIFF or
// chunk size past the end of the image, a "fmt " chunk under 14 bytes, or
// when a wanted chunk is missing.
bool ParseWave(const uint8_t* image, size_t image_size, WaveFormat* format, const uint8_t** data, uint32_t* size);
