// In-memory surfaces.
#include "platform/surface.h"


namespace plat {
namespace {
// Keeps zero-filled pixel rows in heap memory that can be dropped and allocated again. The device
// checks size and depth before building a surface, because the constructor checks nothing itself.
constexpr int32_t kMaxSurfaceDimension = 16384;
}

// Rows are padded to a multiple of four bytes: width 5 at 24 bits gives 15, and (15 + 3) & ~3
// makes 16.
Surface::Surface(int32_t width, int32_t height, int32_t bits_per_pixel, uint32_t caps)
    : width_(width),
      height_(height),
      bits_(bits_per_pixel),
      pitch_((ptrdiff_t(width) * bits_per_pixel / 8 + 3) & ~ptrdiff_t{3}),
      caps_(caps),
      pixels_(new uint8_t[size_t(pitch_) * size_t(height)]()) {}

bool Surface::Restore() {
  if (lost_) {
    pixels_.reset(new uint8_t[size_t(pitch_) * size_t(height_)]());
    lost_ = false;
  }
  return true;
}

uint8_t* Surface::Lock() {
  if (lost_ || locked_) return nullptr;
  locked_ = true;
  return pixels_.get();
}

// Ends a held lock too; pointers from an earlier Lock are invalid afterwards.
void Surface::MarkLost() {
  lost_ = true;
  locked_ = false;
  pixels_.reset();
}

std::shared_ptr<Surface> SurfaceDevice::CreateSurface(int32_t width, int32_t height, uint32_t caps) {
  // Counted before the size check, so a bad size uses up one forced failure too.
  if (fail_creations_ > 0) {
    --fail_creations_;
    return nullptr;
  }
  if (width < 1 || height < 1 || width > kMaxSurfaceDimension || height > kMaxSurfaceDimension) return nullptr;
  if (bits_ != 8 && bits_ != 16 && bits_ != 24 && bits_ != 32) return nullptr;
  ++created_;
  return std::make_shared<Surface>(width, height, bits_, caps);
}

}  // namespace plat
