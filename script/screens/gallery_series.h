// The picture gallery's series: per page, the codes shown at the sixteen
// positions and the pictures of each series in the order they are shown.
#pragma once
#include <cstdint>

inline constexpr int32_t kGalleryPositions = 16;

// The codes of a page (1-based), ending in null; null for a page that is not there.
const char* const* GalleryCodes(int32_t page);
// The pictures of a page's position, ending in null; null when there is none.
const char* const* GalleryPictures(int32_t page, int32_t position);
