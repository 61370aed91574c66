// A scalar model of a DRAW_GENERATED blit, shared by its tests and its fuzz
// target: the blit's set-up (rects, mirroring, opacity, the bilinear pull-in,
// clipping) and the template arithmetic, pixel by pixel in the loop's order.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "dib/blend_tables.h"
#include "dib/dib_image.h"

namespace blit_model {

// Turns a level of 0 to 255 into a weight of 0 to 256, so that the shift by 8 is exact at both
// ends: level 255 gives 256 and the full source, level 0 leaves the destination alone.
inline int Weight(int level) { return level ? level + 1 : 0; }
// The shift rounds down for negative differences too: from 10 towards 0 with weight 1, -10 >> 8 is
// -1 and the result is 9, not 10.
inline int Toward(int d, int t, int m) { return d + (((t - d) * m) >> 8); }
// Multiplies two channels while keeping white white: 255 * 255 >> 8 is 254, and 254 * 129 >> 7
// brings it back to 255.
inline int Product(int a, int b) { return ((((a * b) >> 8) * 129) >> 7) & 255; }
inline int Byte(uint32_t p, int i) { return int((p >> (8 * i)) & 255); }

// The result: 1 or 0 as the blit returns, -1 when a tap would fall outside
// the source (the model then draws nothing more).
inline int Blit(DibImage& dst, const Rect* dst_rect, const DibImage* src, const Rect* src_rect, const DrawParams& p,
                bool simd) {
  Rect d, s;
  DibImage::RectOrWhole(&dst, dst_rect, d);
  if (!src) {
    src = &dst;
    s = d;
  } else {
    DibImage::RectOrWhole(src, src_rect, s);
  }
  DrawFlags flags = p.flags;
  // Mirroring is expressed by swapped edges, so a rect that is already reversed and also has the
  // flag ends up unmirrored.
  if (flags & DRAW_MIRRORX) std::swap(s.left, s.right);
  if (flags & DRAW_MIRRORY) std::swap(s.top, s.bottom);
  // These checks come before the one for opacity 0, so an unsupported image gives 0 even when
  // nothing would be drawn.
  if (dst.Depth() == 8 || !simd || src->BitCount() != 32 || !dst.HasPixels() || !src->HasPixels()) return 0;
  const int mode = int(flags & DRAW_BLENDMODE);
  if (mode == 7) return 0;
  int o = 255;
  if (flags & DRAW_OPACITY) {
    // Opacity 0 is a successful draw that changes nothing, whereas a value above 255 is refused.
    if (p.opacity == 0) return 1;
    if (p.opacity > 255) return 0;
    o = int(p.opacity);
  }
  // Taken before the pull-in and the clipping change the edges that the direction is read from.
  const bool mirrorX = s.left > s.right, mirrorY = s.top > s.bottom;
  const bool stretch = d.Width() != std::abs(s.Width()) || d.Height() != std::abs(s.Height());
  StretchState state;
  if (stretch) {
    Rect bounds = src->Bounds();
    const int sw = std::abs(s.Width()), sh = std::abs(s.Height());
    // Bilinear sampling needs two source pixels per axis and a destination larger than half the
    // source. From 20 columns, a width of 11 qualifies, but 10 falls back to nearest sampling.
    if ((flags & DRAW_BILINEAR) && sw >= 2 && sh >= 2 && d.Width() > sw / 2 && d.Height() > sh / 2) {
      // A forward axis gives up its last column in both rect and bounds, leaving room for the tap
      // at i + 1. A mirrored axis shortens its larger edge, here left, and leaves the bounds
      // alone.
      if (mirrorX) --s.left; else { --s.right; --bounds.right; }
      if (mirrorY) --s.top; else { --s.bottom; --bounds.bottom; }
    } else {
      flags &= ~DRAW_BILINEAR;
    }
    if (!dst.ClipStretch(d, s, bounds, state)) return 1;
  } else if (!dst.ClipBlt(d, s, src->Bounds())) {
    return 1;
  }
  // Drawn onto itself, the image is read as it was before the blit.
  DibImage before(32);
  // Without the copy, pixels already written would be read again as source. Keeping the signed
  // height keeps the row order, so the coordinates clipped above still hold.
  if (src == &dst) {
    before.Create(dst.Width(), dst.SignedHeight());
    for (int y = 0; y < dst.Height(); ++y) std::copy_n(dst.Row(y), 4 * dst.Width(), before.Row(y));
    src = &before;
  }
  const bool destAlpha = mode == 0 && (flags & DRAW_DESTALPHA);
  const BlendTables& t = GetBlendTables();
  // Counts the source pixels from the start of the walk to the edge of the image. A mirrored walk
  // starts at s.right - 1 and runs down to 0, which makes s.right columns.
  const int64_t columns = mirrorX ? s.right : src->Width() - s.left;
  const int64_t rows = mirrorY ? s.bottom : src->Height() - s.top;
  auto tap = [&](int64_t i, int64_t j, bool& inside) -> uint32_t {
    const int64_t x = mirrorX ? s.right - 1 - i : s.left + i, y = mirrorY ? s.bottom - 1 - j : s.top + j;
    // Once false, inside stays false, so a single check after all four taps is enough.
    inside = inside && x >= 0 && x < src->Width() && y >= 0 && y < src->Height();
    if (!inside) return 0;
    return *reinterpret_cast<const uint32_t*>(src->PixelAt(int32_t(x), int32_t(y)));
  };
  // Positions are fixed point with 32 fraction bits: the upper half is the source index, the lower
  // half the distance to the next pixel.
  uint64_t py = state.y_fraction;
  for (int y = 0; y < d.Height(); ++y, py += state.y_step) {
    uint64_t px = state.x_fraction;
    for (int x = 0; x < d.Width(); ++x, px += state.x_step) {
      bool inside = true;
      int sc[4];
      if (!stretch) {
        const uint32_t sp = tap(x, y, inside);
        for (int c = 0; c < 4; ++c) sc[c] = Byte(sp, c);
      } else {
        const int64_t i = int64_t(px >> 32), j = int64_t(py >> 32);
        if (!(flags & DRAW_BILINEAR)) {
          const uint32_t sp = tap(i, j, inside);
          for (int c = 0; c < 4; ++c) sc[c] = Byte(sp, c);
        } else {
          // The pull-in keeps the second tap inside on a forward axis; a
          // mirrored axis pulls in its start, so at the image's first column
          // or row the second tap repeats the first.
          const int64_t i1 = mirrorX ? std::min(i + 1, columns - 1) : i + 1;
          const int64_t j1 = mirrorY ? std::min(j + 1, rows - 1) : j + 1;
          const uint32_t p00 = tap(i, j, inside), p01 = tap(i1, j, inside);
          const uint32_t p10 = tap(i, j1, inside), p11 = tap(i1, j1, inside);
          // Keeps the top eight bits of the fraction, so halfway between two pixels is 128.
          const int fx = int((px >> 24) & 255), fy = int((py >> 24) & 255);
          for (int c = 0; c < 4; ++c) {
            // Columns are blended first, then rows. Each step rounds down, so the other order
            // could give different pixels.
            const int top = Toward(Byte(p00, c), Byte(p01, c), fx);
            const int bottom = Toward(Byte(p10, c), Byte(p11, c), fx);
            sc[c] = Toward(top, bottom, fy);
          }
        }
      }
      // Checked before this pixel is written, but pixels drawn earlier stay changed.
      if (!inside) return -1;
      const int level = flags & DRAW_SRCALPHA ? t.MulDiv255Table[o][sc[3]] : o;
      // The weights add up to 256, so white stays 255. Grey comes before the tint, which would
      // otherwise lose its colour.
      if (flags & DRAW_GRAYSRC) sc[0] = sc[1] = sc[2] = (29 * sc[0] + 150 * sc[1] + 77 * sc[2]) >> 8;
      if (flags & DRAW_TINT) {
        const int m = Weight(Byte(p.color, 3));
        for (int c = 0; c < 3; ++c) sc[c] = Toward(sc[c], Byte(p.color, c), m);
      }
      uint32_t& dp = *reinterpret_cast<uint32_t*>(dst.PixelAt(d.left + x, d.top + y));
      const uint32_t under = dp;
      int m = Weight(level), alpha = Byte(under, 3);
      if (destAlpha) {
        // The weight has to be looked up before the next line replaces alpha, since both tables
        // are indexed by the old destination alpha.
        m = Weight(t.DibSourceWeightTable[alpha][level]);
        alpha = t.DibAlphaUnionTable[alpha][level];
      }
      uint32_t out = uint32_t(alpha) << 24;
      for (int c = 0; c < 3; ++c) {
        const int dc = Byte(under, c), s0 = sc[c];
        int r = 0;
        // With d = 100, s = 200 and m = 128, mode 0 gives 150, mode 1 gives 200 and mode 2 gives
        // 0. Mode 7 was refused earlier, so the default case is mode 6.
        switch (mode) {
          case 0: r = Toward(dc, s0, m); break;
          case 1: r = std::min(255, dc + ((s0 * m) >> 8)); break;
          case 2: r = std::max(0, dc - ((s0 * m) >> 8)); break;
          case 3: r = Toward(dc, Product(s0, dc), m); break;
          case 4: r = Toward(dc, 255 - Product(255 - s0, 255 - dc), m); break;
          case 5: r = Toward(dc, std::max(s0, dc), m); break;
          default: r = Toward(dc, std::min(s0, dc), m); break;
        }
        out |= uint32_t(r) << (8 * c);
      }
      // Chosen bit by bit over the whole pixel, alpha included: set mask bits take the new value
      // and clear ones keep the old.
      if (flags & DRAW_CHANNELMASK) out = (out & p.channel_mask) | (under & ~p.channel_mask);
      dp = out;
    }
  }
  return 1;
}

}  // namespace blit_model
