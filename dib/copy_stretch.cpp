// The 32-bit Copy and MaskedCopy slots and their plain row kernels. Stretch
// positions are 32.32 fixed point: the integer part picks the tap, bits 24-31
// are the weight; x restarts on every row, y accumulates.
#include "dib/copy_stretch.h"

#include <cstring>
#include <optional>
#include <vector>

#include "dib/blend_arith.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"

namespace {

using blend::plain::Lerp;

// Keeps the three low bytes and clears alpha, so a tap that borrows a colour through this mask
// stays transparent itself.
constexpr uint32_t kColour = 0x00FFFFFF;

uint32_t* Row32(uint8_t* p) { return reinterpret_cast<uint32_t*>(p); }
const uint32_t* Row32(const uint8_t* p) { return reinterpret_cast<const uint32_t*>(p); }

bool IsClear(uint32_t p) { return (p >> 24) == 0; }
// The top eight bits of the fraction, 0 to 255. Position 0x180000000 (1.5) gives 128, and the
// integer part is masked off.
uint32_t Weight8(uint64_t position) { return uint32_t(position >> 24) & 255; }

// A transparent tap takes its partner's colour, so that a transparent edge
// fades in alpha only; a fully transparent pair takes the other pair's.
void FillClearTaps(uint32_t& p00, uint32_t& p01, uint32_t& p10, uint32_t& p11) {
  if (IsClear(p00)) {
    p00 = p01 & kColour;
  } else if (IsClear(p01)) {
    p01 = p00 & kColour;
  }
  if (IsClear(p10)) {
    p10 = p11 & kColour;
  } else if (IsClear(p11)) {
    p11 = p10 & kColour;
  }
  // The fills above left alpha at 0, so a pair still tests clear here only if both its taps were
  // clear. The other row has been filled by then: with p10 = 0xFF102030 and three zero taps, p11
  // becomes 0x00102030 first, then p00 and p01 take that colour too.
  if (IsClear(p00) && IsClear(p01)) {
    p00 = p10 & kColour;
    p01 = p11 & kColour;
  } else if (IsClear(p10) && IsClear(p11)) {
    p10 = p00 & kColour;
    p11 = p01 & kColour;
  }
}

// The column counts bytes in an indexed row and 4-byte pixels in a 32-bit one.
uint32_t Tap(const StretchRows& r, const uint8_t* row, uint64_t col) {
  return r.palette ? r.palette[row[col]] : Row32(row)[col];
}

// Samples destination rows by the form's taps.
class RowSampler {
 public:
  // Only plain bilinear on a 32-bit source gets the MMX sampler. Palette sources and the
  // fill-clear form run the scalar loops of Sample even when mmx is set.
  RowSampler(const StretchRows& r, Taps taps, bool mmx) : r_(r), taps_(taps), columns_(r) {
    if (taps == Taps::kBilinear && mmx && !r.palette) mmx_.emplace(r, columns_);
  }

  void Sample(uint64_t y, uint32_t* out) {
    if (mmx_) return mmx_->Sample(y, out);
    const uint8_t* row0 = r_.src + ptrdiff_t(y >> 32) * r_.srcStep;
    const uint32_t* index = columns_.index.data();
    if (taps_ == Taps::kNearest) {
      if (r_.palette) {
        for (int c = 0; c < r_.width; ++c) out[c] = r_.palette[row0[index[c]]];
      } else {
        for (int c = 0; c < r_.width; ++c) out[c] = Row32(row0)[index[c]];
      }
      return;
    }
    // Bilinear reads the row below and the column to the right even when their weight is 0, so
    // positions must stop one short of the source's last row and column. StretchSetup arranges
    // this by shrinking the source and its bounds by one.
    const uint8_t* row1 = row0 + r_.srcStep;
    const uint32_t fy = Weight8(y);
    for (int c = 0; c < r_.width; ++c) {
      const uint64_t col = index[c];
      uint32_t p00 = Tap(r_, row0, col), p01 = Tap(r_, row0, col + 1);
      uint32_t p10 = Tap(r_, row1, col), p11 = Tap(r_, row1, col + 1);
      if (taps_ == Taps::kBilinearFillClear) FillClearTaps(p00, p01, p10, p11);
      const uint32_t fx = columns_.weight[size_t(c)];
      // Each row is interpolated horizontally first, then the two results vertically, the same
      // order as the MMX rows.
      out[c] = Lerp(Lerp(p00, p01, fx), Lerp(p10, p11, fx), fy);
    }
  }

 private:
  // Held by reference: the StretchRows must outlive the sampler, as the parameter of both stretch
  // loops does.
  const StretchRows& r_;
  const Taps taps_;
  // mmx_ keeps a reference to this member, so a sampler must not be copied or moved once built.
  const StretchColumns columns_;
  std::optional<BilinearRowsMmx> mmx_;
};

bool MmxInUse() { return GetGraphicsEnv()->mmx_in_use; }

}  // namespace

void CopyPixelRows(const PixelRows& r, bool mirrorX) { CopyRowsOf<uint32_t>(r, mirrorX); }

// When mirrored, r.src must point at the source pixel for the leftmost destination column, since x
// = 2 then reads src[-2].
void CopyPaletteRows(const PixelRows& r, bool mirrorX) {
  uint8_t* dst = r.dst;
  const uint8_t* src = r.src;
  const int dir = mirrorX ? -1 : 1;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep, src += r.srcStep) {
    uint32_t* d = Row32(dst);
    for (int x = 0; x < r.width; ++x) d[x] = r.palette[src[x * dir]];
  }
}

// Bits outside the mask keep the destination: d = 0x11223344, s = 0xAABBCCDD and mask 0x00FF0000
// give 0x11BB3344. The MMX form calls this for the last one to three pixels of a row, so both must
// give the same result.
void MaskedCopyRowsPlain(const PixelRows& r, uint32_t mask, bool source8) {
  const uint32_t* grey = GetBlendTables().GreyPixelTable;
  uint8_t* dst = r.dst;
  const uint8_t* src = r.src;
  for (int y = 0; y < r.height; ++y, dst += r.dstStep, src += r.srcStep) {
    uint32_t* d = Row32(dst);
    for (int x = 0; x < r.width; ++x) {
      const uint32_t s = source8 ? grey[src[x]] : Row32(src)[x];
      d[x] = (d[x] & ~mask) | (s & mask);
    }
  }
}

// At double width, with fx0 = 0 and xStep = 0x80000000, the indexes run 0, 0, 1, 1 and the weights
// 0, 128, 0, 128.
StretchColumns::StretchColumns(const StretchRows& r) : index(size_t(r.width)), weight(size_t(r.width)) {
  uint64_t x = r.fx0;
  for (size_t c = 0; c < index.size(); ++c, x += r.xStep) {
    index[c] = uint32_t(x >> 32);
    weight[c] = uint16_t(Weight8(x));
  }
}

// One sampler serves all rows, so the column table is built once and the MMX form can reuse source
// rows it has already interpolated.
void StretchCopyRows(const StretchRows& r, Taps taps, bool mmx) {
  RowSampler sampler(r, taps, mmx);
  uint8_t* dst = r.dst;
  uint64_t y = r.fy0;
  for (int row = 0; row < r.height; ++row, dst += r.dstStep, y += r.yStep) sampler.Sample(y, Row32(dst));
}

// The samples are already 32-bit, so the loop gets a plain one-row source and needs neither
// palette nor row steps. Only rect.dst moves between rows; the sample buffer is overwritten for
// each.
void StretchBlendRows(const StretchRows& r, Taps taps, bool mmx, BlendRowLoop loop, uint32_t arg) {
  RowSampler sampler(r, taps, mmx);
  std::vector<uint32_t> samples(size_t(r.width));
  PixelRows rect;
  rect.src = reinterpret_cast<const uint8_t*>(samples.data());
  rect.width = r.width;
  rect.height = 1;
  rect.dst = r.dst;
  uint64_t y = r.fy0;
  for (int row = 0; row < r.height; ++row, rect.dst += r.dstStep, y += r.yStep) {
    sampler.Sample(y, samples.data());
    loop(rect, arg);
  }
}

// Returns 0 for a missing source, rectangle or pixel memory. A pair clipped away entirely counts
// as done and returns 1.
int DibPixelOps32::Copy(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                        const DrawParams* params) {
  if (!src || !src_rect || !dst.HasPixels() || !src->HasPixels()) return 0;
  const bool mmx = MmxInUse();
  const bool source32 = src->BitCount() == 32;
  // rows.palette is set from this object, so it has to live until the row kernels return.
  const Palette256 palette(*src);
  Rect d = dst_rect, s = *src_rect;
  if (!IsStretch(d, s)) {
    // Read before clipping, because ClipBlt hands the source edges back in ascending order and the
    // mirroring can no longer be seen in them.
    const bool mirrorX = s.left > s.right, mirrorY = s.top > s.bottom;
    if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
    PixelRows rows = PairRows(dst, d, *src, s, mirrorX, mirrorY);
    if (source32) {
      mmx ? CopyPixelRowsMmx(rows, mirrorX) : CopyPixelRows(rows, mirrorX);
    } else {
      rows.palette = palette.entries;
      CopyPaletteRows(rows, mirrorX);
    }
    return 1;
  }
  bool bilinear = params && (params->flags & DRAW_BILINEAR);
  StretchState state;
  // This may turn bilinear off, so the taps are chosen only afterwards.
  if (!StretchSetup(dst, state, d, *src, s, bilinear)) return 1;
  StretchRows rows = StretchPairRows(dst, d, *src, s, state);
  if (!source32) rows.palette = palette.entries;
  // Only the plain form gives transparent 32-bit taps their neighbours' colour.
  const Taps taps = !bilinear ? Taps::kNearest : source32 && !mmx ? Taps::kBilinearFillClear : Taps::kBilinear;
  StretchCopyRows(rows, taps, mmx);
  return 1;
}

int DibPixelOps32::MaskedCopy(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect* src_rect,
                              const DrawParams* params) {
  if (!src || !src_rect || !params || !dst.HasPixels() || !src->HasPixels()) return 0;
  Rect d = dst_rect, s = *src_rect;
  // Compares the unclipped sizes, so it has to come before ClipBlt.
  if (IsStretch(d, s)) return 0;
  if (!dst.ClipBlt(d, s, src->Bounds())) return 1;
  const uint32_t depth = src->BitCount();
  if (depth != 8 && depth != 32) return 0;
  const PixelRows rows = PairRows(dst, d, *src, s);
  if (MmxInUse()) {
    MaskedCopyRowsMmx(rows, params->channel_mask, depth == 8);
  } else {
    MaskedCopyRowsPlain(rows, params->channel_mask, depth == 8);
  }
  return 1;
}
