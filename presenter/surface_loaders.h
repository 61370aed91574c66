// Pictures into surfaces: DIBs (header with bits) and BMP file images copied
// into new or existing surfaces, direct for matching depths and through a
// stretch with depth conversion otherwise, and palettes from colour tables.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dib/dib_bits.h"
#include "platform/surface.h"

namespace scr {

struct PaletteEntry {
  uint8_t red, green, blue, flags;
};

// A DIB of header_size readable bytes at header; with bits null the pixels
// follow the header and its colour table. False when it is not a DIB this
// engine reads or its rows do not fit.
bool AttachDib(DibBits& dib, const void* header, size_t header_size, const void* bits, size_t bits_size);
// A BMP file image (header at byte 14, pixels where the file header says).
bool AttachBmpImage(DibBits& dib, const uint8_t* image, size_t size);

// A surface of the DIB's size: caps 0x1000 ask for a texture, any other caps
// get the off-screen flag added. Null when the surface cannot be created.
std::shared_ptr<plat::Surface> CreateSurfaceFromDib(plat::SurfaceDevice* device, const DibBits& dib, uint32_t caps);
// Refills an existing surface from the DIB.
void ReloadSurfaceFromDib(plat::Surface* surface, const DibBits& dib);

// Locked copies in picture order, limited to the part both share; 24 -> 32
// stores B, G, R, 0. False, touching nothing, unless the DIB and the surface
// have the depths the copy is for, or when the surface cannot be locked.
bool CopyDib8To8(plat::Surface* surface, const DibBits& dib);
bool CopyDib24To24(plat::Surface* surface, const DibBits& dib);
bool CopyDib24To32(plat::Surface* surface, const DibBits& dib);

// CopyBitmapToSurface's results, as a surface's drawing handle reports them.
constexpr int32_t kSurfaceOk = 0;
constexpr int32_t kSurfaceGenericError = int32_t(0x80004005);

// The (x, y, width, height) part of the bitmap (width or height 0: the whole
// bitmap) stretched nearest onto the whole surface in its depth. kSurfaceOk
// when drawn; kSurfaceGenericError without a surface or bitmap, for a part
// outside the bitmap or a surface that cannot be locked. Raises
// "CreateCompatibleDC: DC failed" when the bitmap cannot be converted to the
// surface's depth.
int32_t CopyBitmapToSurface(plat::Surface* surface, const DibBits* bitmap, int32_t x, int32_t y, int32_t width,
                            int32_t height);

// Entries first .. first + count - 1 (cut at 256 and at the colour table) take
// the table's colours; flags are 0x40 for entries 0-9 and 246-255, else 0.
void PaletteFromDib(const DibBits& dib, PaletteEntry out[256], uint32_t first, uint32_t count);

}  // namespace scr
