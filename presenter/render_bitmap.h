// RenderBitmap: a reference-counted Bitmap with bounds, a dirty rect and the
// blit, fill and opacity operations of its depth (RenderBitmap16, RenderBitmap32).
#pragma once
#include <cstdint>
#include <memory>

#include "base/rect.h"
#include "presenter/bitmap.h"
#include "presenter/blit_params.h"

namespace scr {

struct GdiTextBox;

// A corner of a mapped quad or triangle.
struct Corner {
  int16_t x, y;
};

class RenderBitmap : public Bitmap {
 public:
  explicit RenderBitmap(int depth) : Bitmap(depth) {}

  // Bitmap::Create; the bounds become (0, 0, width, |height|), also on failure.
  int Create(int32_t width, int32_t height) override;
  virtual uint32_t AddRef();
  // At 0 the object deletes itself; a count already 0 returns 0.
  virtual uint32_t Release();
  // Mode 0: this object with one more reference; 1: a blank one of the same
  // depth and size; 2: a copy of rect (the whole bitmap when null). Null for
  // other modes, an empty rect or a failed Create.
  virtual RenderBitmap* Duplicate(int mode, const Rect* rect);
  // Blit at (x - hot-spot x, y - hot-spot y) of the frame's source rect.
  virtual int BlitFrame(int32_t x, int32_t y, RenderBitmap* source, const SpriteFrame& frame, const Rect* clip,
                        const BlitParams* params);
  // Draws the source rect (the source's bounds when null) at (x, y) through
  // the routine the flags select, cut to the clip, the bounds and the
  // source's (and the mask's) bounds. 1; 0 for a null source, a source or
  // mask of the other depth, a missing mask or an empty table cell.
  virtual int Blit(int32_t x, int32_t y, RenderBitmap* source, const Rect* src_rect, const Rect* clip,
                   const BlitParams* params) = 0;
  virtual void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, uint8_t alpha);
  // The rect (the bounds when null) in colour: 16 bits a pixel value whose
  // bit 15 is set for alpha 0; 32 bits 0x00RRGGBB with T = 255 - alpha.
  virtual void Fill(const Rect* rect, uint32_t colour, uint8_t alpha) = 0;
  // 16 bits: flag cleared for a nonzero value, set for 0; 32 bits T = 255 - value.
  virtual void SetOpacity(const Rect* rect, int32_t value) = 0;

  // Maps the source quad (triangle) onto the destination one through the
  // plain routine the flags select, one pixel at a time, within the clip cut
  // to the bounds. 1; 0 for a missing source or mask, or an empty cell.
  int DrawQuad(const Corner* corners, RenderBitmap* source, const Corner* src_corners, const Rect* clip,
               const BlitParams* params);
  int DrawTriangle(const Corner* corners, RenderBitmap* source, const Corner* src_corners, const Rect* clip,
                   const BlitParams* params);

  // Types one character (lead * 256 + trail, one byte, or '\n') into the
  // box as the typewriter does, with monochrome strokes of the box's font.
  // 1; 0 when the bitmap has no pixels to draw on.
  virtual int PutChar(GdiTextBox& box, uint32_t code);

  // NULL: the dirty rect becomes the bounds; else it grows by the rect, cut
  // to the bounds.
  void AddDirty(const Rect* rect);
  // (0, 0, width, |height|) of the last Create, even when it failed.
  const Rect& Bounds() const { return bounds_; }
  // The part that holds pixels: the bounds, or empty without pixels.
  Rect PixelBounds() const { return HasPixels() ? bounds_ : Rect{}; }
  const Rect& Dirty() const { return dirty_; }
  void ResetDirty() { dirty_ = {}; }
  uint32_t RefCount() const { return refs_; }
  Point Origin() const { return {origin_x_, origin_y_}; }

 protected:
  ~RenderBitmap() override = default;

  // Where a blit lands: the destination rect in this bitmap and the source
  // pixel of its top-left corner.
  struct BlitArea {
    Rect dst;
    int32_t src_x = 0, src_y = 0;
  };
  // False when nothing is left. mask, when given, is read at the source
  // coordinates and cuts the area to its bounds too.
  bool ClipBlit(int32_t x, int32_t y, const RenderBitmap& source, const Rect* src_rect, const Rect* clip,
                const RenderBitmap* mask, BlitArea& area) const;
  // A copy of the parameters (zeros when null) with the flag and mask words
  // prepared for this depth: 16 bits invert words from BLIT_INVERTMASK and
  // bit 15 of the AND mask; 32 bits the colour mask's T byte, or all ones
  // without BLIT_KEY. BLIT_INVERTMASK is cleared.
  BlitParams PrepareWords(const BlitParams* params) const;
  // MaskFade and MaskCut read a mask bitmap.
  static bool UsesMask(const BlitParams& p);
  // Clamps the level to the op's range; false when the op's mask is missing
  // or of the other depth.
  bool PrepareLevelAndMask(BlitParams& p) const;
  // The rect of a fill (the bounds when null) cut to the bounds; false when empty.
  bool FillArea(const Rect* rect, Rect& area) const;

 private:
  uint32_t refs_ = 1;
  Rect bounds_;
  Rect dirty_;
  int32_t origin_x_ = 0, origin_y_ = 0;
};

class RenderBitmap16 final : public RenderBitmap {
 public:
  RenderBitmap16() : RenderBitmap(16) {}
  int Blit(int32_t x, int32_t y, RenderBitmap* source, const Rect* src_rect, const Rect* clip,
           const BlitParams* params) override;
  void Fill(const Rect* rect, uint32_t colour, uint8_t alpha) override;
  void SetOpacity(const Rect* rect, int32_t value) override;

 private:
  ~RenderBitmap16() override = default;
};

class RenderBitmap32 final : public RenderBitmap {
 public:
  static constexpr uint32_t kGlyphBufferSize = 4096;

  RenderBitmap32() : RenderBitmap(32), glyph_buffer_(new uint8_t[kGlyphBufferSize]()) {}
  int Blit(int32_t x, int32_t y, RenderBitmap* source, const Rect* src_rect, const Rect* clip,
           const BlitParams* params) override;
  void Fill(const Rect* rect, uint32_t colour, uint8_t alpha) override;
  void SetOpacity(const Rect* rect, int32_t value) override;
  // With the box's style bit 0x8000, anti-aliased strokes (PutCharAA).
  int PutChar(GdiTextBox& box, uint32_t code) override;
  int PutCharAA(GdiTextBox& box, uint32_t code);
  // One anti-aliased stroke: the glyph centred in its cell (the codes 0x8141,
  // 0x8142, 0x814A and 0x814B at its left), blended in colour 0x??RRGGBB,
  // each pixel cut to the bounds; glyphs past the glyph buffer are skipped.
  void DrawGlyphGray(GdiTextBox& box, uint32_t code, int32_t x, int32_t y, uint32_t colour);
  // Scratch of the anti-aliased characters.
  uint8_t* GlyphBuffer() const { return glyph_buffer_.get(); }

 private:
  ~RenderBitmap32() override = default;
  std::unique_ptr<uint8_t[]> glyph_buffer_;
};

// A new render bitmap of depth 16 or 32 holding one reference and no pixels;
// null for other depths.
RenderBitmap* CreateRenderBitmap(int depth);

// Owning handle that releases its reference.
struct ReleaseRenderBitmap {
  void operator()(RenderBitmap* bitmap) const { bitmap->Release(); }
};
using RenderBitmapPtr = std::unique_ptr<RenderBitmap, ReleaseRenderBitmap>;

}  // namespace scr
