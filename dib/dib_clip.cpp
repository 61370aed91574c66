// The clippers of the pixel operations: destination, same-size pairs
// (mirroring included), stretched pairs and the plain pair clipper.
#include <algorithm>
#include <cstdint>

#include "dib/dib_image.h"

namespace {

using i64 = int64_t;
using u128 = unsigned __int128;

// One axis of a same-size pair. Destination [d0, d1) against the clip
// [c0, c1); source edges s0, s1 (reversed when mirrored) against [b0, b1).
void ClipBltAxis(i64& d0, i64& d1, i64& s0, i64& s1, i64 b0, i64 b1, i64 c0, i64 c1) {
  // Each cut moves the partner edge by the same amount, which keeps both lengths equal. Source
  // [-2, 8) in bounds [0, 10), drawn to [0, 10) with clip [5, 20), first gives d0 = 2 and s0 = 0,
  // then d0 = 5 and s0 = 3: [3, 8) goes to [5, 10). An empty result shows as d0 >= d1.
  if (s0 <= s1) {
    if (s0 < b0) { d0 += b0 - s0; s0 = b0; }
    if (d0 < c0) { s0 += c0 - d0; d0 = c0; }
    if (s1 > b1) { d1 -= s1 - b1; s1 = b1; }
    if (d1 > c1) { s1 -= d1 - c1; d1 = c1; }
    return;
  }
  // Mirrored: the destination start shows the larger source edge.
  i64 hi = s0, lo = s1;
  if (hi > b1) { d0 += hi - b1; hi = b1; }
  // A cut at the destination's start lowers the larger source edge: source 10 to 0 on [0, 10) with
  // c0 = 3 leaves destination [3, 10) and source [0, 7).
  if (d0 < c0) { hi -= c0 - d0; d0 = c0; }
  if (lo < b0) { d1 -= b0 - lo; lo = b0; }
  if (d1 > c1) { lo += d1 - c1; d1 = c1; }
  s0 = lo;
  s1 = hi;
}

// High 32 bits of excess * step, as a source distance.
i64 StepHigh(i64 excess, uint64_t step) {
  // The product can exceed 64 bits. The result is capped at half the range so that adding it to a
  // source edge cannot overflow.
  const u128 t = u128(uint64_t(excess)) * step;
  const u128 high = t >> 32;
  return high > u128(INT64_MAX / 2) ? INT64_MAX / 2 : i64(high);
}

// The fraction that goes with StepHigh: excess 3 at step 0x80000000 is 0x180000000, so 1 whole
// pixel there and 0x80000000 here. Wrapping at 64 bits does not alter these low bits.
uint32_t StepLow(i64 excess, uint64_t step) { return uint32_t(uint64_t(excess) * step); }

// excess * dst_size / src_size, floored (all positive).
i64 ScaleDown(i64 excess, i64 dst_size, i64 src_size) {
  return i64((__int128(excess) * dst_size) / src_size);
}

// One axis of a stretched pair; step is (S << 32) / D of the unclipped sizes.
void ClipStretchAxis(i64& d0, i64& d1, i64& s0, i64& s1, i64 b0, i64 b1, i64 c0, i64 c1,
                     uint64_t step, uint32_t& fraction) {
  // Taken before any cut, so that later cuts still scale by the original ratio.
  const i64 dst_size = d1 - d0;
  if (s0 <= s1) {
    const i64 src_size = s1 - s0;
    if (s0 < b0) { d0 += ScaleDown(b0 - s0, dst_size, src_size); s0 = b0; }
    if (d0 < c0) {
      // The first visible column seldom falls on a whole source pixel. The whole part moves s0 and
      // the rest becomes the starting fraction, so a clipped picture samples the same positions as
      // an unclipped one.
      fraction = StepLow(c0 - d0, step);
      s0 += StepHigh(c0 - d0, step);
      d0 = c0;
    }
    // One column more than the floored share is dropped, so no remaining column samples past b1.
    // For 4 source pixels on 10 columns with b1 = 3, the cut is 2 + 1 and d1 becomes 7; column 6
    // then samples at 2.4.
    if (s1 > b1) { d1 -= ScaleDown(s1 - b1, dst_size, src_size) + 1; s1 = b1; }
    if (d1 > c1) { s1 -= StepHigh(d1 - c1, step); d1 = c1; }
    return;
  }
  i64 hi = s0, lo = s1;
  const i64 src_size = hi - lo;
  if (hi > b1) { d0 += ScaleDown(hi - b1, dst_size, src_size); hi = b1; }
  // Mirrored, the destination's right end shows the smaller source edge, so clipping there raises
  // lo.
  if (d1 > c1) { lo += StepHigh(d1 - c1, step); d1 = c1; }
  if (lo < b0) { d1 -= ScaleDown(b0 - lo, dst_size, src_size) + 1; lo = b0; }
  if (d0 < c0) {
    // Clipping on the left lowers hi, and the fraction is measured from that reversed start.
    hi -= StepHigh(c0 - d0, step);
    fraction = StepLow(c0 - d0, step);
    d0 = c0;
  }
  s0 = lo;
  s1 = hi;
}

// Edges are widened to 64 bits so that adding the origin cannot overflow before the cuts are made.
struct Rect64 {
  i64 left, top, right, bottom;
  explicit Rect64(const Rect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
  Rect ToRect() const { return {int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)}; }
};

}  // namespace

// Moves the rectangle by the origin before clipping. It is changed even when 0 is returned, and
// without visible rows its left and right edges stay unclipped.
int DibImage::ClipDest(Rect& rect) const {
  OffsetRect(rect, origin_.x, origin_.y);
  rect.top = std::max(rect.top, clip_.top);
  rect.bottom = std::min(rect.bottom, clip_.bottom);
  if (rect.top >= rect.bottom) return 0;
  rect.left = std::max(rect.left, clip_.left);
  rect.right = std::min(rect.right, clip_.right);
  return rect.left < rect.right;
}

// Only the destination is moved by the origin; the source stays in its own coordinates. Both
// rectangles are written back even on 0, and the horizontal axis is skipped when no rows remain.
int DibImage::ClipBlt(Rect& dst_rect, Rect& src_rect, const Rect& src_bounds) const {
  Rect64 d(dst_rect), s(src_rect);
  d.left += origin_.x;
  d.right += origin_.x;
  d.top += origin_.y;
  d.bottom += origin_.y;
  ClipBltAxis(d.top, d.bottom, s.top, s.bottom, src_bounds.top, src_bounds.bottom, clip_.top,
              clip_.bottom);
  int result = 0;
  if (d.top < d.bottom) {
    ClipBltAxis(d.left, d.right, s.left, s.right, src_bounds.left, src_bounds.right, clip_.left,
                clip_.right);
    result = d.left < d.right;
  }
  dst_rect = d.ToRect();
  src_rect = s.ToRect();
  return result;
}

int DibImage::ClipStretch(Rect& dst_rect, Rect& src_rect, const Rect& src_bounds,
                          StretchState& state) const {
  Rect64 d(dst_rect), s(src_rect);
  d.left += origin_.x;
  d.right += origin_.x;
  d.top += origin_.y;
  d.bottom += origin_.y;
  const i64 dw = d.right - d.left, dh = d.bottom - d.top;
  const i64 sw = s.right > s.left ? s.right - s.left : s.left - s.right;
  const i64 sh = s.bottom > s.top ? s.bottom - s.top : s.top - s.bottom;
  dst_rect = d.ToRect();
  // Rejects empty and reversed destinations and empty sources before the divisions below. dst_rect
  // has already been moved by the origin.
  if (dw <= 0 || dh <= 0 || sw == 0 || sh == 0) return 0;
  state.x_fraction = state.y_fraction = 0;
  // 32.32 source pixels per destination pixel, from the unclipped sizes: 3 pixels on 2 columns
  // give 0x180000000.
  state.x_step = uint64_t(u128(uint64_t(sw)) << 32) / uint64_t(dw);
  state.y_step = uint64_t(u128(uint64_t(sh)) << 32) / uint64_t(dh);
  ClipStretchAxis(d.top, d.bottom, s.top, s.bottom, src_bounds.top, src_bounds.bottom, clip_.top,
                  clip_.bottom, state.y_step, state.y_fraction);
  int result = 0;
  if (d.top < d.bottom) {
    ClipStretchAxis(d.left, d.right, s.left, s.right, src_bounds.left, src_bounds.right,
                    clip_.left, clip_.right, state.x_step, state.x_fraction);
    result = d.left < d.right;
  }
  dst_rect = d.ToRect();
  src_rect = s.ToRect();
  return result;
}

// The pair is anchored at its top-left corners and cut to the smaller size, without scaling,
// mirroring or origin. A null clip leaves its side uncut.
int ClipRectPair(Rect& dst_rect, Rect& src_rect, const Rect* dst_clip, const Rect* src_clip) {
  const int32_t height = std::min(dst_rect.Height(), src_rect.Height());
  dst_rect.bottom = dst_rect.top + height;
  src_rect.bottom = src_rect.top + height;
  // Cuts a to the clip and moves b by the same amount, so the heights stay equal. Calling it with
  // the rectangles swapped applies the source clip.
  auto cut_vertical = [&](Rect& a, Rect& b, const Rect& clip) {
    if (a.top < clip.top) { b.top += clip.top - a.top; a.top = clip.top; }
    if (a.bottom > clip.bottom) { b.bottom -= a.bottom - clip.bottom; a.bottom = clip.bottom; }
  };
  auto cut_horizontal = [&](Rect& a, Rect& b, const Rect& clip) {
    if (a.left < clip.left) { b.left += clip.left - a.left; a.left = clip.left; }
    if (a.right > clip.right) { b.right -= a.right - clip.right; a.right = clip.right; }
  };
  if (dst_clip) cut_vertical(dst_rect, src_rect, *dst_clip);
  if (src_clip) cut_vertical(src_rect, dst_rect, *src_clip);
  // With no rows left, the widths are neither matched nor clipped.
  if (dst_rect.top >= dst_rect.bottom) return 0;
  const int32_t width = std::min(dst_rect.Width(), src_rect.Width());
  dst_rect.right = dst_rect.left + width;
  src_rect.right = src_rect.left + width;
  if (dst_clip) cut_horizontal(dst_rect, src_rect, *dst_clip);
  if (src_clip) cut_horizontal(src_rect, dst_rect, *src_clip);
  return dst_rect.left < dst_rect.right;
}
