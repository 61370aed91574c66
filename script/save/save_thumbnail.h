// The small picture of the scene that a save file keeps for the load list.
#pragma once
#include <cstdint>
#include <span>

class DibImage;

// Scales the whole source by nearest pixel into a 140 x 105 32-bit picture
// and lays it out in area as a packed DIB (header, bottom-up rows), the rest
// of the area zero. area holds kSaveThumbnailSize bytes.
void MakeSaveThumbnail(const DibImage& source, std::span<uint8_t> area);
