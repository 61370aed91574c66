// The system picture's one owner.
#include "script/media/system_image.h"

#include "archive/archive.h"
#include "dib/dib_image.h"
#include "script/media/load_image.h"

namespace {
// Owns the one system picture and lends it out as a plain pointer, which a later load or
// replacement leaves dangling.
std::unique_ptr<DibImage> g_system_image;
}

const DibImage* SystemImage() { return g_system_image.get(); }

void LoadSystemImage() { g_system_image = LoadImage(SystemArchive, "SYSTEM", false, false); }

void SetSystemImage(std::unique_ptr<DibImage> image) { g_system_image = std::move(image); }
