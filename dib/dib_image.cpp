// DibImage: pixel allocation, loading from packed DIBs, palette, drawing
// context, clip and the fill entry points.
#include "dib/dib_image.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "dib/blit_compiler.h"
#include "dib/convert_dib.h"
#include "dib/dib_dc.h"

namespace {

// Allocates a picture's header, palette and pixels and keeps the state that drawing on it needs.
// Create hands the new buffers to the DibBits base through Attach; the two loaders run it first
// and then send the source through BltFromBits, which clips and calls ConvertDib. Fills skip that
// path and go through the slot table picked by depth in the constructor. Until Create has
// succeeded there is no header, so blits, palette copies and LockDC return 0 or null.
constexpr size_t kPixelAlignment = 64;
// Larger pictures than this are refused rather than attempted.
constexpr uint64_t kMaxPixelBytes = uint64_t{1} << 30;

}  // namespace

DibImage::DibImage(int depth)
    : depth_(depth),
      ops_(depth == 8 ? &DibPixelOps8::kTable : &DibPixelOps32::kTable),
      blitter_(MakeBlitCompiler(depth)) {}

// Both pointers stay null until Create succeeds, so an image without pixels frees nothing. The
// body has to stand here because the header only forward-declares CodeBuffer and DibDc, whose
// unique_ptrs need the full types.
DibImage::~DibImage() {
  std::free(own_header_);
  std::free(pixels_);
}

int DibImage::Create(int32_t width, int32_t height) {
  // INT32_MIN is refused because its magnitude does not fit an int32_t. Refusing an image that
  // already has pixels keeps the owned buffers from being overwritten and leaked.
  if (width <= 0 || height == 0 || height == INT32_MIN || HasPixels()) return 0;
  const uint32_t bit_count = depth_ == 8 ? 8 : 32;
  const uint64_t stride = DibStride(bit_count, uint32_t(width));
  const uint64_t rows = uint64_t(height < 0 ? -int64_t{height} : height);
  // The product cannot overflow: the stride is below 2^33 and the rows below 2^31. At 32 bits,
  // 16384 x 16384 comes to exactly 2^30 and passes; one more row fails.
  if (stride * rows > kMaxPixelBytes) return 0;
  const size_t pixel_bytes = size_t(stride * rows);

  const size_t palette = bit_count == 8 ? 256 : 0;
  const size_t header_bytes = sizeof(DibInfoHeader) + palette * sizeof(DibRgbQuad);
  auto* h = static_cast<DibInfoHeader*>(std::calloc(1, header_bytes));
  // aligned_alloc wants a size that is a multiple of the alignment, so 100 pixel bytes become 128.
  void* pixels = std::aligned_alloc(kPixelAlignment,
                                    (pixel_bytes + kPixelAlignment - 1) & ~(kPixelAlignment - 1));
  // Freeing null is harmless, so one exit serves either failed allocation. No member has been set
  // yet.
  if (!h || !pixels) {
    std::free(h);
    std::free(pixels);
    return 0;
  }
  std::memset(pixels, 0, pixel_bytes);
  SetRgbDibHeader(*h, width, height, bit_count, 0);
  auto* ramp = reinterpret_cast<DibRgbQuad*>(h + 1);
  for (size_t i = 0; i < palette; ++i) ramp[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
  own_header_ = h;
  pixels_ = static_cast<uint8_t*>(pixels);
  Attach(h, header_bytes, pixels_, pixel_bytes);
  // Must follow Attach, since the whole-image rect is read from the attached header.
  SetClip(nullptr);
  return 1;
}

int DibImage::CreateFromDib(const void* header_bytes, size_t header_size, const void* bits_bytes,
                            size_t bits_size) {
  DibBits source;
  if (!source.Attach(header_bytes, header_size, bits_bytes, bits_size)) return 0;
  if (!Create(source.Width(), source.SignedHeight())) return 0;
  return BltFromBits(0, 0, source, nullptr);
}

int DibImage::CreateFromBits(const DibBits& source) {
  if (!Create(source.Width(), source.SignedHeight())) return 0;
  if (!BltFromBits(0, 0, source, nullptr)) return 0;
  // Only images with colour tables have one to copy.
  return BitCount() > 8 || source.BitCount() > 8 || CopyPalette(source);
}

int DibImage::BltFromBits(int32_t x, int32_t y, const DibBits& source, const Rect* src_rect) {
  if (!HasPixels()) return 0;
  Rect src = src_rect ? *src_rect : Rect{0, 0, source.Width(), source.Height()};
  Rect dst{x + origin_.x, y + origin_.y, x + origin_.x + src.Width(), y + origin_.y + src.Height()};
  const Rect src_bounds{0, 0, source.Width(), source.Height()};
  // A blit that is clipped away entirely counts as success. With origin (10, 0), x = -15 and a
  // source 20 wide, the destination spans -5..15; a clip starting at 0 leaves 0..15 and source
  // columns 5..20.
  if (!ClipRectPair(dst, src, &clip_, &src_bounds)) return 1;
  return ConvertDib(*this, dst.left, dst.top, source, &src);
}

int DibImage::BltFromDib(int32_t x, int32_t y, const void* header_bytes, size_t header_size,
                         const void* bits_bytes, size_t bits_size, const Rect* src_rect) {
  DibBits source;
  if (!source.Attach(header_bytes, header_size, bits_bytes, bits_size)) return 0;
  return BltFromBits(x, y, source, src_rect);
}

int DibImage::CopyPalette(const DibBits& source) {
  if (!HasPixels() || BitCount() > 8 || source.BitCount() > 8) return 0;
  // The smaller count keeps the copy inside both colour tables.
  const uint32_t n = std::min(palette_count, source.palette_count);
  std::memcpy(MutablePalette(), source.Palette(), n * sizeof(DibRgbQuad));
  return 1;
}

DibDc* DibImage::LockDC() {
  if (dc_lock_count_) {
    ++dc_lock_count_;
    return dc_.get();
  }
  if (!HasPixels()) return nullptr;
  dc_ = std::make_unique<DibDc>(DibDc{this});
  dc_lock_count_ = 1;
  return dc_.get();
}

// After two locks the first call returns 1 and the second returns 0 and destroys the context,
// which ends the life of the pointer every LockDC call handed out.
uint32_t DibImage::UnlockDC() {
  if (!dc_) return 0;
  if (--dc_lock_count_ == 0) dc_.reset();
  return dc_lock_count_;
}

int DibImage::Fill(const Rect* rect, uint32_t pixel) {
  Rect r;
  RectOrWhole(this, rect, r);
  DrawParams params;
  params.color = pixel;
  return ops_->slots[kSlotFill](*this, r, nullptr, nullptr, &params);
}

int DibImage::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t pixel) {
  const Rect r{x, y, x + width, y + height};
  return Fill(&r, pixel);
}

GdiFont* DibImage::SetFont(GdiFont* font) {
  GdiFont* previous = font_;
  font_ = font;
  return previous;
}

bool DibImage::SetAntiAlias(bool anti_alias) {
  const bool previous = anti_alias_;
  anti_alias_ = anti_alias;
  return previous;
}

void DibImage::SetClip(const Rect* rect) {
  const Rect whole = Bounds();
  if (!rect) {
    clip_ = whole;
    return;
  }
  // On an image 100 wide, a rect from 120 to 150 becomes left 120, right 100.
  clip_ = {std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, whole.right),
           std::min(rect->bottom, whole.bottom)};
}

Rect DibImage::Bounds() const {
  if (!HasPixels()) return {};
  return {0, 0, Width(), Height()};
}

void DibImage::RectOrWhole(const DibImage* image, const Rect* rect, Rect& out) {
  if (rect) out = *rect;
  else out = image->Bounds();
}
