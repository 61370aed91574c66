// Rows of clipped destination and source pairs.
#include "dib/pixel_rows.h"

#include <algorithm>
#include <cstring>

#include "dib/dib_image.h"

// Turns clipped rects into the pointers, steps and sizes that the row kernels loop over. Nothing
// is clipped here, so the rects must already lie inside their images. Both sizes come from the
// destination rect alone.
PixelRows PairRows(const DibImage& dst, const Rect& d, const DibImage& src, const Rect& s, bool mirrorX,
                   bool mirrorY) {
  PixelRows rows = DestRows(dst, d);
  // Mirrored columns 4 to 10 start at column 9, the last one inside.
  rows.src = src.PixelAt(mirrorX ? s.right - 1 : s.left, mirrorY ? s.bottom - 1 : s.top);
  rows.srcStep = mirrorY ? -src.row_step : src.row_step;
  return rows;
}

StretchRows StretchPairRows(const DibImage& dst, const Rect& d, const DibImage& src, const Rect& s,
                            const StretchState& state) {
  StretchRows rows;
  rows.dst = dst.PixelAt(d.left, d.top);
  rows.dstStep = dst.row_step;
  rows.width = d.Width();
  rows.height = d.Height();
  rows.src = src.PixelAt(s.left, s.top);
  rows.srcStep = src.row_step;
  // Only the start fractions are passed on; the whole-pixel part is already in src.
  rows.fx0 = state.x_fraction;
  rows.fy0 = state.y_fraction;
  rows.xStep = state.x_step;
  rows.yStep = state.y_step;
  return rows;
}

PixelRows DestRows(const DibImage& dst, const Rect& d) {
  PixelRows rows;
  rows.dst = dst.PixelAt(d.left, d.top);
  rows.dstStep = dst.row_step;
  rows.width = d.Width();
  rows.height = d.Height();
  return rows;
}

Palette256::Palette256(const DibImage& image) {
  if (image.BitCount() > 8) return;
  const uint32_t n = std::min<uint32_t>(image.palette_count, 256);
  // Clearing first makes indexes beyond a short table read as 0: with 16 colours, entries 16 to
  // 255.
  std::memset(entries, 0, sizeof entries);
  if (n) std::memcpy(entries, image.Palette(), n * 4);
}
