// The 8-bit pixel operations (the grey coverage masks): copy, stretch,
// masked copy, fills and the box blur. They have one form only.
#include "dib/ops_8bit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dib/dib_image.h"

namespace {

// Every radius from this one on gives the weight 0x10000 / (2r + 1) = 0, so
// larger radii draw the same and only cost time.
constexpr uint32_t kMaxBlurRadius = 0x8000;

// Bits 24 to 31 of a 32.32 position are the top eight bits of its fraction: 1.5 is 0x180000000 and
// gives 128. The weight stops at 255, so the second tap never counts in full.
uint32_t Weight8(uint64_t position) { return uint32_t(position >> 24) & 255; }

// a + floor((b − a) × f / 256).
int LerpByte(int a, int b, uint32_t f) { return a + ((b - a) * int(f) >> 8); }

}  // namespace

void CopyByteRows(const PixelRows& r, bool mirrorX) { CopyRowsOf<uint8_t>(r, mirrorX); }

void StretchByteRows(const StretchRows& r, bool bilinear) {
  uint8_t* dst = r.dst;
  // The positions start as bare fractions because r.src already points at the clipped rect's
  // top-left; their high 32 bits are the row and column offsets from there.
  uint64_t y = r.fy0;
  for (int row = 0; row < r.height; ++row, dst += r.dstStep, y += r.yStep) {
    const uint8_t* row0 = r.src + ptrdiff_t(y >> 32) * r.srcStep;
    // Read only in the bilinear form, for which StretchSetup has shrunk the source rect by 1 so
    // that the second taps exist.
    const uint8_t* row1 = row0 + r.srcStep;
    const uint32_t fy = Weight8(y);
    uint64_t x = r.fx0;
    for (int c = 0; c < r.width; ++c, x += r.xStep) {
      const uint64_t col = x >> 32;
      if (!bilinear) {
        dst[c] = row0[col];
        continue;
      }
      const uint32_t fx = Weight8(x);
      // Each of the three blends floors: taps 10 and 21 at fx 128 give 10 + (11 * 128 >> 8) = 15.
      const int top = LerpByte(row0[col], row0[col + 1], fx);
      const int bottom = LerpByte(row1[col], row1[col + 1], fx);
      dst[c] = uint8_t(LerpByte(top, bottom, fy));
    }
  }
}

void MaskedCopyByteRows(const PixelRows& r, uint32_t mask) {
  const uint8_t m = uint8_t(mask >> 24);
  uint8_t* dst = r.dst;
  const uint8_t* src = r.src;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep, src += r.srcStep) {
    // With m = 0xF0 a source byte 0xAB over 0x12 gives 0xA2.
    for (int x = 0; x < r.width; ++x) dst[x] = uint8_t((src[x] & m) | (dst[x] & ~m));
  }
}

void ExtractChannelRows(const PixelRows& r, uint32_t mask) {
  // The highest byte touched wins and lower ones are dropped by the shift: 0x00FF00FF extracts
  // bits 16 to 23 only. A zero mask ends with m = 0, which leaves the destination as it was.
  const int shift = mask & 0xFF000000 ? 24 : mask & 0x00FF0000 ? 16 : mask & 0x0000FF00 ? 8 : 0;
  const uint8_t m = uint8_t(mask >> shift);
  uint8_t* dst = r.dst;
  const uint8_t* src = r.src;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep, src += r.srcStep) {
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src);
    for (int x = 0; x < r.width; ++x) dst[x] = uint8_t((dst[x] & ~m) | ((s[x] & mask) >> shift));
  }
}

void FillByteRows(const PixelRows& r, uint8_t value) {
  uint8_t* dst = r.dst;
  // Row by row and only width bytes, so that pixels beside the rect and row padding stay
  // untouched.
  for (int y = 0; y < r.height; ++y, dst += r.dstStep) std::memset(dst, value, size_t(r.width));
}

// Keeps a running sum of the 2 * rad + 1 samples around each pixel, so the cost per pixel does not
// grow with the radius. imageWidth must be at least 1 for the edge clamp to have a valid range.
void BlurByteRows(const PixelRows& r, int sourceX, int imageWidth, uint32_t radius) {
  const int rad = int(std::min(radius, kMaxBlurRadius));
  // A 16.16 reciprocal in place of a division per pixel: radius 1 gives 21845, and a sum of 30
  // gives (30 * 21845 + 0x8000) >> 16 = 10. Even 65537 samples of 255 keep the sum and the product
  // within 32 bits.
  const uint32_t weight = 0x10000u / uint32_t(2 * rad + 1);
  // The source row is copied first: a blur of an image onto itself must not
  // read samples that it has already written.
  std::vector<uint8_t> line(static_cast<size_t>(imageWidth));
  auto sample = [&](int col) { return uint32_t(line[size_t(std::clamp(col, 0, imageWidth - 1))]); };
  uint8_t* dst = r.dst;
  const uint8_t* src = r.src;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep, src += r.srcStep) {
    // Takes the whole image row, so src must point at column 0, not at the clipped rect's left
    // edge.
    std::memcpy(line.data(), src, line.size());
    uint32_t sum = 0;
    for (int k = -rad; k <= rad; ++k) sum += sample(sourceX + k);
    for (int x = 0; x < r.width; ++x) {
      dst[x] = uint8_t((sum * weight + 0x8000) >> 16);
      // Moves the window one column right: the sample entering at the right is added, the one
      // leaving at the left is dropped.
      sum += sample(sourceX + x + rad + 1);
      sum -= sample(sourceX + x - rad);
    }
  }
}

namespace {

// The callers test this first, since they dereference src and src_rect right after it.
bool Drawable8(const DibImage& dst, const DibImage* src, const Rect* src_rect) {
  return src && src_rect && dst.HasPixels() && src->HasPixels();
}

}  // namespace

int DibPixelOps8::Copy(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                       const DrawParams* params) {
  if (!Drawable8(dst, src, src_rect) || src->BitCount() != 8) return 0;
  Rect d = dst_rect, s = *src_rect;
  if (IsStretch(d, s)) {
    bool bilinear = params && (params->flags & DRAW_BILINEAR);
    StretchState state;
    // StretchSetup clips d and s in place and may turn bilinear off, so the rows and the kernel
    // must use the values it leaves behind.
    if (!StretchSetup(dst, state, d, *src, s, bilinear)) return 1;
    StretchByteRows(StretchPairRows(dst, d, *src, s, state), bilinear);
    return 1;
  }
  // Reversed edges mean mirroring. They are tested before ClipBlt, which may rewrite both rects.
  const bool mirrorX = s.left > s.right, mirrorY = s.top > s.bottom;
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  CopyByteRows(PairRows(dst, d, *src, s, mirrorX, mirrorY), mirrorX);
  return 1;
}

int DibPixelOps8::BlendOpacity(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                               const DrawParams* params) {
  uint32_t o;
  if (!GetOpacity(params, o)) return 0;
  // Zero opacity draws nothing, which counts as done.
  if (!o) return 1;
  const DrawFlags f = params ? params->flags : 0;
  // Only what amounts to a plain copy is supported; opacity 128, for example, is refused.
  if ((f & DRAW_FORCEBLEND) || o != 255 || GetBlendMode(f) != BlendMode::Normal) return 0;
  return Copy(dst, dst_rect, src, src_rect, params);
}

int DibPixelOps8::MaskedCopy(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                             const DrawParams* params) {
  if (!Drawable8(dst, src, src_rect) || !params) return 0;
  Rect d = dst_rect, s = *src_rect;
  if (IsStretch(d, s)) return 0;
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  const PixelRows rows = PairRows(dst, d, *src, s);
  // An 8-bit source is merged bit by bit, while a 32-bit one gives up a single channel as
  // coverage. The depth is tested after clipping, so a pair clipped to nothing returns 1 whatever
  // the depth.
  if (src->BitCount() == 8) {
    MaskedCopyByteRows(rows, params->channel_mask);
  } else if (src->BitCount() == 32) {
    ExtractChannelRows(rows, params->channel_mask);
  } else {
    return 0;
  }
  return 1;
}

int DibPixelOps8::Fill(DibImage& dst, const Rect& dst_rect, const DibImage*, const Rect*, const DrawParams* params) {
  if (!params || !dst.HasPixels()) return 0;
  Rect d = dst_rect;
  if (!dst.ClipDest(d)) return 1;
  // Only the low byte of the colour is used: 0xFF000080 fills with 0x80.
  FillByteRows(DestRows(dst, d), uint8_t(params->color));
  return 1;
}

int DibPixelOps8::ColorFill(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                            const DrawParams* params) {
  if (!params) return 0;
  const uint32_t alpha = params->color >> 24;
  if (alpha == 255 && GetBlendMode(params->flags) == BlendMode::Normal) {
    return Fill(dst, dst_rect, src, src_rect, params);
  }
  // A fully transparent colour changes nothing and counts as done; partial alpha, or a blend mode
  // other than Normal at alpha 255, is refused.
  return alpha == 0 ? 1 : 0;
}

int DibPixelOps8::Blur(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                       const DrawParams* params) {
  if (!params) return 0;
  if (params->radius == 0) {
    // Without a radius the call becomes a fill through the image's own table, before any source is
    // required. In DibPixelOps8::kTable the mask fill slot is Unsupported, so DRAW_SRCALPHA gives
    // 0 there.
    const PixelOpSlot fill = params->flags & DRAW_SRCALPHA ? kSlotMaskFill : kSlotColorFill;
    return dst.PixelOps().slots[fill](dst, dst_rect, src, src_rect, params);
  }
  if (!Drawable8(dst, src, src_rect) || src->BitCount() != 8) return 0;
  Rect d = dst_rect, s = *src_rect;
  if (IsStretch(d, s)) return 0;
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  PixelRows rows = PairRows(dst, d, *src, s);
  // PairRows starts at s.left, but the blur indexes its row copy by image column. Starting at
  // column 0 lets samples outside the clipped rect, yet inside the image, still count.
  rows.src = src->PixelAt(0, s.top);
  BlurByteRows(rows, s.left, src->Width(), uint32_t(params->radius));
  return 1;
}
