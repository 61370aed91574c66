// The generated blitter: its code buffer (mapped read-write to write a loop,
// read-execute to run it), the set-up of a generated blit and the null form.
#include "dib/blit_compiler.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "dib/blend_tables.h"
#include "dib/blit_loop.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"
#include "dib/source_snapshot.h"

// An object whose Lock was never called, or whose mapping failed, has a null buffer and nothing to
// unmap.
CodeBuffer::~CodeBuffer() {
  if (buffer_) munmap(buffer_, mapped_);
}

// A non-null result means the caller holds the mutex and must call Unlock; after null it must not.
uint8_t* CodeBuffer::Lock() {
  lock_.lock();
  if (!buffer_) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Rounded up to whole pages, the unit mprotect works in: with 4096-byte pages, 2048 becomes
    // 4096.
    const size_t size = (kCapacity + page - 1) / page * page;
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
      lock_.unlock();
      return nullptr;
    }
    buffer_ = static_cast<uint8_t*>(p);
    mapped_ = size;
  }
  return buffer_;
}

void CodeBuffer::Unlock() { lock_.unlock(); }

bool CodeBuffer::MakeWritable() { return mprotect(buffer_, mapped_, PROT_READ | PROT_WRITE) == 0; }

bool CodeBuffer::MakeExecutable() { return mprotect(buffer_, mapped_, PROT_READ | PROT_EXEC) == 0; }

int NullBlitCompiler::Blit(DibImage&, const Rect&, const DibImage*, const Rect&, const DrawParams*) { return 0; }

int BlitCompiler::Blit(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect& src_rect,
                       const DrawParams* params) {
  if (!GetGraphicsEnv()->mmx_in_use || !src || src->BitCount() != 32) return 0;
  if (!dst.HasPixels() || !src->HasPixels()) return 0;
  DrawFlags flags = params ? params->flags : 0;
  if (GetBlendMode(flags) >= BlendMode(kBlendModeCount)) return 0;
  uint32_t opacity = 255;
  if (flags & DRAW_OPACITY) {
    // flags is 0 without params, so a set DRAW_OPACITY implies params is not null.
    if (params->opacity == 0) return 1;
    if (params->opacity > 255) return 0;
    opacity = params->opacity;
  }
  Rect d = dst_rect, s = src_rect;
  // Direction is read from the edge order here, before s is narrowed and clipped.
  const bool mirrorX = s.left > s.right, mirrorY = s.top > s.bottom;
  const bool stretch = IsStretch(d, s);
  StretchState state;
  if (stretch) {
    // The second bilinear tap stays inside: the far edge of each axis comes
    // in by one (a mirrored axis's far edge is its start) and taps past the
    // image repeat the first.
    Rect bounds = src->Bounds();
    const uint32_t sw = uint32_t(std::abs(s.Width())), sh = uint32_t(std::abs(s.Height()));
    // Each destination side must exceed half its source side: a source 10 wide stays bilinear from
    // 6 pixels up.
    if ((flags & DRAW_BILINEAR) && sw >= 2 && sh >= 2 && d.Width() > int32_t(sw >> 1) &&
        d.Height() > int32_t(sh >> 1)) {
      if (mirrorX) {
        --s.left;
      } else {
        --s.right;
        --bounds.right;
      }
      if (mirrorY) {
        --s.top;
      } else {
        --s.bottom;
        --bounds.bottom;
      }
    } else {
      flags &= ~DRAW_BILINEAR;
    }
    if (!dst.ClipStretch(d, s, bounds, state)) return 1;
  } else if (!dst.ClipBlt(d, s, src->Bounds())) {
    return 1;
  }
  // The generator ignores this flag outside Normal, so clearing it lets equal loops share one
  // cache key.
  if (GetBlendMode(flags) != BlendMode::Normal) flags &= ~DRAW_DESTALPHA;

  BlitArgs args;
  args.flags = flags;
  args.dst = dst.PixelAt(d.left, d.top);
  args.src = src->PixelAt(mirrorX ? s.right - 1 : s.left, mirrorY ? s.bottom - 1 : s.top);
  args.width = d.Width();
  args.height = d.Height();
  args.src_row_step = mirrorY ? -src->row_step : src->row_step;
  args.dst_skip = dst.row_step - 4 * ptrdiff_t{args.width};
  // Undoes the row's horizontal travel and moves one row on: for width 10 and step 400 this is
  // 360, or 440 when mirrored, where the loop walked backwards.
  args.src_skip = args.src_row_step + (mirrorX ? 4 : -4) * ptrdiff_t{args.width};
  args.opacity = opacity;
  args.tint = params ? params->color : 0;
  args.channel_mask = params ? params->channel_mask : 0;
  args.opacity_row = GetBlendTables().MulDiv255Table[opacity];
  args.stretch = &state;
  args.y_fraction = state.y_fraction;
  // Mirrored reading starts at column s.right - 1 and runs down to 0, which is s.right columns: 10
  // for columns 9 to 0.
  args.src_columns = mirrorX ? s.right : src->Width() - s.left;
  args.src_rows = mirrorY ? s.bottom : src->Height() - s.top;

  // Must stay in scope until the loop returns, since the loop reads through the pointer obtained
  // from it.
  const SourceSnapshot source(*src, dst);
  args.src = source.Read(args.src);

  // The lock is held until the loop has run, as another blit could otherwise rewrite the buffer or
  // take away its execute permission.
  uint8_t* buffer = Lock();
  if (!buffer) return 0;
  // Only these three shape the code. Opacity, tint, mask, sizes and vertical mirroring (a negative
  // row step) reach the loop through args, so changing them reuses it.
  if (cached_flags_ != flags || cached_stretch_ != stretch || cached_mirror_ != mirrorX) {
    cached_flags_ = 0;
    const bool written = MakeWritable() && GenerateBlitLoop(buffer, kCapacity, flags, stretch, mirrorX);
    // MakeExecutable is tested first so that it runs even when writing failed.
    if (!MakeExecutable() || !written) {
      Unlock();
      return 0;
    }
    cached_flags_ = flags;
    cached_stretch_ = stretch;
    cached_mirror_ = mirrorX;
    ++generations_;
  }
  reinterpret_cast<GeneratedBlit>(buffer)(&args);
  Unlock();
  return 1;
}

std::unique_ptr<CodeBuffer> MakeBlitCompiler(int depth) {
  if (depth == 8) return std::make_unique<NullBlitCompiler>();
  return std::make_unique<BlitCompiler>();
}
