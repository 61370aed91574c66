// The picture "SYSTEM" of the system archive: the message window's frame and
// buttons, the boxes' frames and the icons. Loaded once at start-up.
#pragma once
#include <memory>

class DibImage;

// Null until LoadSystemImage ran.
const DibImage* SystemImage();
// Loads it from the system archive (a missing picture throws).
void LoadSystemImage();
// Replaces it (tests); null frees it.
void SetSystemImage(std::unique_ptr<DibImage> image);
