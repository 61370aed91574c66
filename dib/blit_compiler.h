// The generated blitter every image owns: draws blits flagged DRAW_GENERATED
// with a loop written at run time for their flags (32-bit images), or draws
// nothing (8-bit images).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/rect.h"
#include "dib/draw_params.h"

class DibImage;

// An executable code buffer and its lock. The buffer is mapped on first use
// and is never writable and executable at once: read-write while code is
// written, read-execute while it runs.
class CodeBuffer {
 public:
  static constexpr size_t kCapacity = 2048;

  CodeBuffer() = default;
  CodeBuffer(const CodeBuffer&) = delete;
  CodeBuffer& operator=(const CodeBuffer&) = delete;
  virtual ~CodeBuffer();

  // The slot signature, with the rects resolved and mirrored by Blt.
  virtual int Blit(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect& src_rect,
                   const DrawParams* params) = 0;

  // Enters the lock and maps the buffer on first use: the buffer, or null
  // (the lock left again) when it cannot be mapped. Unlock leaves the lock.
  uint8_t* Lock();
  void Unlock();
  // The mapping, null before the first Lock.
  const void* Buffer() const { return buffer_; }

 protected:
  // Switch the locked buffer between writing and running; false on failure.
  bool MakeWritable();
  bool MakeExecutable();

 private:
  uint8_t* buffer_ = nullptr;
  size_t mapped_ = 0;
  std::mutex lock_;
};

class NullBlitCompiler : public CodeBuffer {
 public:
  int Blit(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect& src_rect,
           const DrawParams* params) override;
};

class BlitCompiler : public CodeBuffer {
 public:
  // 1 when drawn or nothing to draw; 0 without SIMD, for a source that is
  // not 32 bits, an opacity above 255, a mode that is none or a loop that
  // could not be made.
  int Blit(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect& src_rect,
           const DrawParams* params) override;
  // How many loops have been written into the buffer.
  uint32_t Generations() const { return generations_; }

 private:
  DrawFlags cached_flags_ = 0;
  bool cached_stretch_ = false;
  bool cached_mirror_ = false;
  uint32_t generations_ = 0;
};

// The blitter of an image of that depth.
std::unique_ptr<CodeBuffer> MakeBlitCompiler(int depth);
