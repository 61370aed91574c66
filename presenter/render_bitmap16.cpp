// RenderBitmap16: blits through the 16-bit tables, fills and opacity.
#include "presenter/blit_tables.h"
#include "presenter/blitter16.h"
#include "presenter/mmx_blitters.h"
#include "presenter/render_bitmap.h"

namespace scr {

int RenderBitmap16::Blit(int32_t x, int32_t y, RenderBitmap* source, const Rect* src_rect, const Rect* clip,
                         const BlitParams* params) {
  if (!source || source->Depth() != 16) return 0;
  BlitParams p = PrepareWords(params);
  if (!PrepareLevelAndMask(p)) return 0;
  const bool masked = UsesMask(p);

  BlitArea area;
  // A blit that is clipped away counts as success and leaves the dirty rect alone. This comes
  // before the table lookup, so an empty cell is reported only when there are pixels to draw.
  if (!ClipBlit(x, y, *source, src_rect, clip, masked ? p.mask : nullptr, area)) return 1;
  const PixelRoutine routine = (MmxInUse ? MmxBlitter16() : Blitter16())[p.flags];
  if (!routine) return 0;
  // The mask shares the source's coordinates, which is why ClipBlit also cut the area to the
  // mask's bounds.
  const uint8_t* mask = masked ? p.mask->PixelAddress(area.src_x, area.src_y) : nullptr;
  routine(PixelAddress(area.dst.left, area.dst.top), source->PixelAddress(area.src_x, area.src_y), mask,
          area.dst.Width(), &p, Pitch(), source->Pitch(), masked ? p.mask->Pitch() : 0, area.dst.Height());
  AddDirty(&area.dst);
  return 1;
}

void RenderBitmap16::Fill(const Rect* rect, uint32_t colour, uint8_t alpha) {
  Rect area;
  if (FillArea(rect, area)) {
    // Bit 15 of the colour is dropped and then decided by alpha alone: 0xFFFF gives 0x7FFF for
    // alpha 255 and 0xFFFF for alpha 0.
    const uint32_t value = (colour & 0x7FFF) | (alpha == 0 ? 0x8000 : 0);
    (MmxInUse ? Fill16Mmx : Fill16)(PixelAddress(area.left, area.top), area.Width(), Pitch(), value, area.Height());
  }
  AddDirty(rect);
}

void RenderBitmap16::SetOpacity(const Rect* rect, int32_t value) {
  Rect area;
  if (FillArea(rect, area)) {
    // Just zero or nonzero matters here, so 1 and 255 have the same effect.
    auto set = value ? (MmxInUse ? ClearFlag16Mmx : ClearFlag16) : (MmxInUse ? SetFlag16Mmx : SetFlag16);
    set(PixelAddress(area.left, area.top), area.Width(), Pitch(), area.Height());
  }
  AddDirty(rect);
}

}  // namespace scr
