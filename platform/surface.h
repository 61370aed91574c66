// Off-screen picture surfaces of a display device: top-down pixel memory of the
// device's depth that can be lost (a mode change takes it) and restored with
// undefined contents. Surfaces live in memory; tests mark them lost and make
// creation fail.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

enum : uint32_t {
  kSurfaceOffscreenPlain = 0x40,
  kSurfaceTexture = 0x1000,
};

class Surface {
 public:
  Surface(int32_t width, int32_t height, int32_t bits_per_pixel, uint32_t caps);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t BitsPerPixel() const { return bits_; }
  ptrdiff_t Pitch() const { return pitch_; }
  uint32_t Caps() const { return caps_; }

  bool IsLost() const { return lost_; }
  // Gives the memory back (zeroed); true when the surface is usable.
  bool Restore();
  // The top row's first byte, or null while lost or already locked.
  uint8_t* Lock();
  void Unlock() { locked_ = false; }

  // Drops the memory as a display-mode change does.
  void MarkLost();

 private:
  int32_t width_, height_, bits_;
  ptrdiff_t pitch_;
  uint32_t caps_;
  std::unique_ptr<uint8_t[]> pixels_;
  bool lost_ = false;
  bool locked_ = false;
};

// Makes surfaces of one depth.
class SurfaceDevice {
 public:
  explicit SurfaceDevice(int32_t bits_per_pixel) : bits_(bits_per_pixel) {}

  // Null for a size outside 1..16384 or while creation is made to fail.
  std::shared_ptr<Surface> CreateSurface(int32_t width, int32_t height, uint32_t caps);
  int32_t BitsPerPixel() const { return bits_; }

  // The next n creations fail.
  void FailCreations(int n) { fail_creations_ = n; }
  int Created() const { return created_; }

 private:
  int32_t bits_;
  int fail_creations_ = 0;
  int created_ = 0;
};

}  // namespace plat
