// The game's background pictures: the layer names of every gallery series
// and the drawing of each base picture and overlay.
#pragma once
#include <string>
#include <vector>

#include "tools/gamebuild/canvas.h"

namespace gamebuild {

// The picture codes, in gallery order.
const std::vector<std::string>& GalleryCodes();
// Every layer picture name of the gallery series: the base "XYZ0000" of each
// code, and "XYZ" with one variant character at one position.
std::vector<std::string> GalleryLayerNames();
// Draws the named layer: the base pictures are opaque, overlays transparent.
Canvas DrawBackgroundLayer(const std::string& name);

}  // namespace gamebuild
