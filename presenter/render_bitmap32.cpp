// RenderBitmap32: blits through the 32-bit tables (the SIMD routines on pairs,
// the plain one on an odd last column), fills and opacity.
#include <algorithm>

#include "presenter/blit_tables.h"
#include "presenter/blitter32.h"
#include "presenter/mmx_blitters.h"
#include "presenter/render_bitmap.h"

namespace scr {

int RenderBitmap32::Blit(int32_t x, int32_t y, RenderBitmap* source, const Rect* src_rect, const Rect* clip,
                         const BlitParams* params) {
  if (!source || source->Depth() != 32) return 0;
  BlitParams p = PrepareWords(params);
  if (!PrepareLevelAndMask(p)) return 0;
  const bool masked = UsesMask(p);

  BlitArea area;
  if (!ClipBlit(x, y, *source, src_rect, clip, masked ? p.mask : nullptr, area)) return 1;
  // Flags outside the table index are stripped so the comparison below sees just op and row;
  // p.flags keeps them for the routine.
  uint32_t index = p.flags & kTableIndexMask;
  if (index == BlitIndex(PixelOp::Blend, AlphaMode::Source) && !(p.flags & BLIT_NOLEVELSHORTCUT)) {
    // At level 0 the blend weights are 0 and 256, so the colours would not change. Returning here
    // also leaves T and the dirty rect untouched, whereas the Source row would write the source's
    // T.
    if (BlitLevel(p) == 0) return 1;
    // An opaque blend at 256 gives (s * 256) >> 8 = s, which is a plain copy. Just the index
    // changes, so the routine still finds BLIT_SRCTRANSPARENT in p.flags.
    if (BlitLevel(p) == 256) index = BlitIndex(PixelOp::Copy, AlphaMode::Source);
  }
  const PixelRoutine plain = Blitter32()[index];
  const PixelRoutine simd = MmxInUse ? MmxBlitter32()[index] : nullptr;
  if (!plain && !simd) return 0;

  uint8_t* dst = PixelAddress(area.dst.left, area.dst.top);
  const uint8_t* src = source->PixelAddress(area.src_x, area.src_y);
  const uint8_t* mask = masked ? p.mask->PixelAddress(area.src_x, area.src_y) : nullptr;
  const ptrdiff_t mask_pitch = masked ? p.mask->Pitch() : 0;
  const int32_t width = area.dst.Width(), height = area.dst.Height();
  if (simd) {
    // The SIMD routines work on pairs. For width 7 they draw 6 columns and the plain routine draws
    // the last one, 24 bytes further on; for width 1 the SIMD call is skipped.
    const int32_t even = width & ~1;
    if (even) simd(dst, src, mask, even, &p, Pitch(), source->Pitch(), mask_pitch, height);
    if ((width & 1) && plain) {
      const ptrdiff_t step = ptrdiff_t{4} * even;
      plain(dst + step, src + step, mask ? mask + step : nullptr, 1, &p, Pitch(), source->Pitch(), mask_pitch,
            height);
    }
  } else {
    plain(dst, src, mask, width, &p, Pitch(), source->Pitch(), mask_pitch, height);
  }
  AddDirty(&area.dst);
  return 1;
}

void RenderBitmap32::Fill(const Rect* rect, uint32_t colour, uint8_t alpha) {
  Rect area;
  if (FillArea(rect, area)) {
    // T runs opposite to alpha: colour 0x112233 with alpha 64 gives T = 191 and the value
    // 0xBF112233.
    const uint32_t value = (colour & 0xFFFFFF) | uint32_t(255 - alpha) << 24;
    uint8_t* dst = PixelAddress(area.left, area.top);
    const int32_t width = area.Width();
    int32_t done = 0;
    if (MmxInUse && width >= 2) {
      done = width & ~1;
      Fill32Mmx(dst, done, Pitch(), value, area.Height());
    }
    // Finishes the odd column, or the whole area when the SIMD fill did not run and done is still
    // 0.
    if (done < width) Fill32(dst + ptrdiff_t{4} * done, width - done, Pitch(), value, area.Height());
  }
  AddDirty(rect);
}

void RenderBitmap32::SetOpacity(const Rect* rect, int32_t value) {
  Rect area;
  if (FillArea(rect, area)) {
    // Clamping first keeps the subtraction within a byte: 300 gives T = 0 and -5 gives T = 255.
    SetT32(PixelAddress(area.left, area.top), area.Width(), Pitch(), area.Height(),
           uint8_t(255 - std::clamp(value, 0, 255)));
  }
  AddDirty(rect);
}

}  // namespace scr
