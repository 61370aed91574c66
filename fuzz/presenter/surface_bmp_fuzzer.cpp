// Loads the input as a BMP file image into surfaces of every depth, as the
// surface table's restore does, and builds its palette.
#include <cstdint>
#include <memory>

#include "base/exception_handle.h"
#include "presenter/surface_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DibBits dib;
  if (!scr::AttachBmpImage(dib, data, size)) return 0;
  // Large pictures only cost time.
  if (dib.Width() > 1024 || dib.Height() > 1024) return 0;
  scr::PaletteEntry palette[256];
  scr::PaletteFromDib(dib, palette, 0, 256);
  for (int32_t depth : {8, 16, 24, 32}) {
    plat::SurfaceDevice device(depth);
    try {
      std::shared_ptr<plat::Surface> surface = scr::CreateSurfaceFromDib(&device, dib, 0);
      // A surface of another size takes the overlap or the stretch.
      std::shared_ptr<plat::Surface> small = device.CreateSurface(3, 2, 0);
      scr::ReloadSurfaceFromDib(small.get(), dib);
    } catch (const ExceptionHandle&) {
      // The picture cannot be put into this depth.
    }
  }
  return 0;
}
