// DIB and BMP pictures into surfaces, and palettes from their colour tables.
#include "presenter/surface_loaders.h"

#include <algorithm>
#include <cstring>

#include "base/exception_handle.h"
#include "dib/bmp_image.h"
#include "dib/convert_dib.h"
#include "dib/packed_dib.h"

namespace scr {
namespace {

// Brings DIB pictures into surfaces. The Attach functions set up a DibBits over a picture in
// memory, and ReloadSurfaceFromDib chooses the copy by the two depths. The three CopyDib functions
// move rows unscaled between fixed depths, while CopyBitmapToSurface converts to the surface's
// depth and stretches over the whole surface. Both ways write through WithLockedSurface, which
// restores and locks the surface first.
constexpr int32_t kDcFailedLine = 923;
constexpr size_t kBmpFileHeaderBytes = 14;

// Locks the surface after restoring it; calls copy(row0, pitch) and unlocks.
// False when it cannot be locked.
template <class Copy>
bool WithLockedSurface(plat::Surface* surface, Copy copy) {
  surface->Restore();
  uint8_t* pixels = surface->Lock();
  if (!pixels) return false;
  copy(pixels, surface->Pitch());
  surface->Unlock();
  return true;
}

// The part both share, row by row from the DIB's top row, when the surface
// and the DIB have the depths the copy is for; store(dst, src, width) writes
// one row.
template <class Store>
bool CopyRows(plat::Surface* surface, const DibBits& dib, uint32_t dib_bits, int32_t surface_bits, Store store) {
  if (!surface || !dib.header || dib.BitCount() != dib_bits || surface->BitsPerPixel() != surface_bits) return false;
  // A 640 x 480 DIB on an 800 x 600 surface fills the top left 640 x 480 and leaves the rest as it
  // was.
  const int32_t rows = std::min(surface->Height(), dib.Height());
  const int32_t width = std::min(surface->Width(), dib.Width());
  if (rows <= 0 || width <= 0) return false;
  return WithLockedSurface(surface, [&](uint8_t* pixels, ptrdiff_t pitch) {
    for (int32_t y = 0; y < rows; ++y) store(pixels + y * pitch, dib.Row(y), width);
  });
}

[[noreturn]] void RaiseDcFailed() {
  RaiseError("ddutl", kDcFailedLine, kRecordError, "CreateCompatibleDC: DC failed");
}

}  // namespace

bool AttachDib(DibBits& dib, const void* header, size_t header_size, const void* bits, size_t bits_size) {
  return header && dib.Attach(header, header_size, bits, bits_size) != 0;
}

bool AttachBmpImage(DibBits& dib, const uint8_t* image, size_t size) {
  const uint8_t* bits = image ? GetBmpBits(image, size) : nullptr;
  // The size test also keeps the subtraction below from wrapping around.
  if (!bits || size < kBmpFileHeaderBytes) return false;
  // The info header follows the file header, and the pixels may use what is left up to the image's
  // end: with bits at offset 1078 of 5000 bytes, that is 3922.
  return AttachDib(dib, image + kBmpFileHeaderBytes, size - kBmpFileHeaderBytes, bits,
                   size_t(image + size - bits));
}

std::shared_ptr<plat::Surface> CreateSurfaceFromDib(plat::SurfaceDevice* device, const DibBits& dib, uint32_t caps) {
  if (!device) return nullptr;
  // A texture request drops the other caps; any other request gains the offscreen bit.
  const uint32_t surface_caps =
      (caps & plat::kSurfaceTexture) ? plat::kSurfaceTexture : caps | plat::kSurfaceOffscreenPlain;
  std::shared_ptr<plat::Surface> surface = device->CreateSurface(dib.Width(), dib.Height(), surface_caps);
  // The result of the copy is not reported, so a returned surface may lack the picture; null means
  // there is no device or no surface.
  if (surface) ReloadSurfaceFromDib(surface.get(), dib);
  return surface;
}

void ReloadSurfaceFromDib(plat::Surface* surface, const DibBits& dib) {
  const int32_t from = int32_t(dib.BitCount()), to = surface->BitsPerPixel();
  if (from == 8 && to == 8) {
    // Only the indexes are copied; colours come separately, through PaletteFromDib.
    CopyDib8To8(surface, dib);
  } else if (from == 24 && to == 32) {
    CopyDib24To32(surface, dib);
  } else if (from == 24 && to == 24) {
    CopyDib24To24(surface, dib);
  } else {
    // The zero size asks for the whole bitmap.
    CopyBitmapToSurface(surface, &dib, 0, 0, 0, 0);
  }
}

bool CopyDib8To8(plat::Surface* surface, const DibBits& dib) {
  return CopyRows(surface, dib, 8, 8,
                  [](uint8_t* dst, const uint8_t* src, int32_t width) { std::memcpy(dst, src, size_t(width)); });
}

bool CopyDib24To24(plat::Surface* surface, const DibBits& dib) {
  return CopyRows(surface, dib, 24, 24,
                  [](uint8_t* dst, const uint8_t* src, int32_t width) { std::memcpy(dst, src, size_t(width) * 3); });
}

bool CopyDib24To32(plat::Surface* surface, const DibBits& dib) {
  return CopyRows(surface, dib, 24, 32, [](uint8_t* dst, const uint8_t* src, int32_t width) {
    for (int32_t x = 0; x < width; ++x, src += 3, dst += 4) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      dst[3] = 0;
    }
  });
}

int32_t CopyBitmapToSurface(plat::Surface* surface, const DibBits* bitmap, int32_t x, int32_t y, int32_t width,
                            int32_t height) {
  if (!surface || !bitmap) return kSurfaceGenericError;
  surface->Restore();
  // One zero is enough to take the full size, but x and y still count: with x 10 on a bitmap 100
  // wide, the part is 10 to 110 and is cut to 10 to 100.
  if (width == 0 || height == 0) {
    width = bitmap->Width();
    height = bitmap->Height();
  }
  Rect part{x, y, x + width, y + height};
  if (!IntersectRect(part, part, Rect{0, 0, bitmap->Width(), bitmap->Height()})) return kSurfaceGenericError;
  // The part in the surface's depth, then stretched nearest onto the surface.
  PackedDib converted = PackedDib::Allocate(uint32_t(surface->BitsPerPixel()), part.Width(), part.Height(), 0);
  DibBits staged;
  // RaiseDcFailed does not return, so past this point staged holds the converted part.
  if (!converted || !staged.Attach(converted.data(), converted.size(), nullptr, 0) ||
      !ConvertDib(staged, 0, 0, *bitmap, &part))
    RaiseDcFailed();
  const size_t bytes = size_t(surface->BitsPerPixel() / 8);
  const bool drawn = WithLockedSurface(surface, [&](uint8_t* pixels, ptrdiff_t pitch) {
    for (int32_t sy = 0; sy < surface->Height(); ++sy) {
      // Nearest row by integer division: with 100 source rows on 300 surface rows, rows 0 to 2
      // take row 0 and row 299 takes row 99. The 64-bit product cannot overflow, and the result
      // stays below the part's height.
      const uint8_t* src = staged.Row(int32_t(int64_t(sy) * part.Height() / surface->Height()));
      uint8_t* dst = pixels + sy * pitch;
      for (int32_t sx = 0; sx < surface->Width(); ++sx, dst += bytes)
        std::memcpy(dst, src + size_t(int64_t(sx) * part.Width() / surface->Width()) * bytes, bytes);
    }
  });
  return drawn ? kSurfaceOk : kSurfaceGenericError;
}

void PaletteFromDib(const DibBits& dib, PaletteEntry out[256], uint32_t first, uint32_t count) {
  const DibRgbQuad* table = dib.Palette();
  // Capping count first keeps a huge value from wrapping the sum. With first 250 and count 20 the
  // end is 256, or less when the DIB has fewer colours; entries outside the range keep their old
  // colours.
  const uint32_t end = std::min({first + std::min(count, 256u), 256u, dib.palette_count});
  for (uint32_t i = first; i < end; ++i) {
    out[i].red = table[i].red;
    out[i].green = table[i].green;
    out[i].blue = table[i].blue;
  }
  // Flags are written for all 256 entries, even those whose colours were not touched: 0 to 9 and
  // 246 to 255 get 0x40, the rest 0.
  for (uint32_t i = 0; i < 256; ++i) out[i].flags = (i < 10 || i >= 246) ? 0x40 : 0;
}

}  // namespace scr
