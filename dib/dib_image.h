// DibImage: the engine's picture of 8 or 32 bits per pixel over an aligned
// heap buffer, with drawing origin, clip, pixel operations and the clippers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/rect.h"
#include "dib/dib_bits.h"
#include "dib/draw_params.h"
#include "dib/pixel_ops.h"

class GdiFont;
class CodeBuffer;
struct DibDc;

// Filled by ClipStretch for the stretching slots. Steps are the source
// distance per destination pixel in 32.32 fixed point; a start fraction is
// the fractional source position of the first destination pixel, relative
// to the clipped source rect's left or top, in units of 2^-32.
struct StretchState {
  uint32_t x_fraction = 0;
  uint32_t y_fraction = 0;
  uint64_t x_step = 0;
  uint64_t y_step = 0;
};

class DibImage : public DibBits {
 public:
  // depth 8: grey masks (DibPixelOps8); any other value: 32-bit pictures.
  explicit DibImage(int depth);
  ~DibImage() override;

  // Allocates zero-filled pixels: a positive height makes a bottom-up
  // picture, a negative one top-down. 8-bit images get a grey ramp palette.
  // Resets the clip to the whole image. 0 when width <= 0, height == 0 or the
  // pixels cannot be allocated. Called once per image.
  virtual int Create(int32_t width, int32_t height);

  // Create from the header's size, then convert the pixels in. Sizes as for
  // DibBits::Attach: 0 for unsupported or truncated DIBs.
  int CreateFromDib(const void* header, size_t header_size, const void* bits = nullptr,
                    size_t bits_size = 0);
  int CreateFromBits(const DibBits& source);
  // Convert a rectangle (null: the whole source) of a packed DIB to (x, y),
  // moved by the origin and clipped.
  int BltFromBits(int32_t x, int32_t y, const DibBits& source, const Rect* src_rect);
  int BltFromDib(int32_t x, int32_t y, const void* header, size_t header_size, const void* bits,
                 size_t bits_size, const Rect* src_rect);
  // Both at most 8 bits per pixel, else 0: copies as many colour entries as
  // this image's table holds.
  int CopyPalette(const DibBits& source);

  // Counted drawing context for text and strip copies; null without pixels.
  DibDc* LockDC();
  // The remaining count (0 without a context).
  uint32_t UnlockDC();

  // The dispatcher: resolves the rects (null destination: the whole image;
  // null source: the destination itself with the destination rect), applies
  // mirroring, and calls the generated blitter or the selected slot.
  int Blt(const Rect* dst_rect, const DibImage* src, const Rect* src_rect,
          const DrawParams* params);
  // Same-size blit with its top-left at (x, y); 0 when src and src_rect are
  // both null.
  int BltAt(int32_t x, int32_t y, const DibImage* src, const Rect* src_rect,
            const DrawParams* params);
  // Slot 10 with the raw pixel value (null rect: the whole image).
  int Fill(const Rect* rect, uint32_t pixel);
  int FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t pixel);

  // Text with the image's font and anti-alias flag (dib/dib_text.cpp). The
  // measured rect is relative to the drawing position; DrawText puts its
  // top-left at (x, y), cut to clip (same coordinates, null: none), and blits
  // the coverage mask with params: 1 also when nothing is left, 0 on failure.
  int MeasureText(const char* text, Rect& out);
  int DrawText(int32_t x, int32_t y, const Rect* clip, const char* text, const DrawParams* params);
  // DrawText through the colour composed onto the image's alpha (flags 0x8E0).
  int DrawTextColor(int32_t x, int32_t y, const Rect* clip, const char* text, uint32_t color);

  GdiFont* SetFont(GdiFont* font);
  bool SetAntiAlias(bool anti_alias);
  GdiFont* Font() const { return font_; }
  bool AntiAlias() const { return anti_alias_; }

  // Null: the whole image; otherwise the rect cut to the image (an empty or
  // inverted result is kept as it is).
  void SetClip(const Rect* rect);
  const Rect& Clip() const { return clip_; }
  void SetOrigin(int32_t x, int32_t y) { origin_ = {x, y}; }
  const Point& Origin() const { return origin_; }

  // The rect, or the whole image; empty when the image has no pixels.
  static void RectOrWhole(const DibImage* image, const Rect* rect, Rect& out);

  // Clippers of the slots (rects in and out; nonzero when something is left).
  // The destination rect is moved by the origin and cut to the clip; the
  // source rect is cut to src_bounds, with mirrored (reversed) edges pairing
  // the destination start with the larger source edge. Afterwards the source
  // edges are in order.
  int ClipDest(Rect& rect) const;
  int ClipBlt(Rect& dst_rect, Rect& src_rect, const Rect& src_bounds) const;
  int ClipStretch(Rect& dst_rect, Rect& src_rect, const Rect& src_bounds,
                  StretchState& state) const;

  bool HasPixels() const { return header != nullptr; }
  int Depth() const { return depth_; }
  // (0, 0, width, |height|), empty without pixels.
  Rect Bounds() const;
  const DibPixelOps& PixelOps() const { return *ops_; }
  // The generated blitter (DRAW_GENERATED).
  const CodeBuffer* Blitter() const { return blitter_.get(); }
  uint8_t* PixelAt(int32_t x, int32_t y) const { return Row(y) + ptrdiff_t{x} * (BitCount() / 8); }

 private:
  int depth_;
  DibInfoHeader* own_header_ = nullptr;  // malloc'd header + palette, owned
  uint8_t* pixels_ = nullptr;            // aligned heap buffer, owned
  const DibPixelOps* ops_;
  std::unique_ptr<CodeBuffer> blitter_;
  std::unique_ptr<DibDc> dc_;
  uint32_t dc_lock_count_ = 0;
  Point origin_;
  Rect clip_;
  GdiFont* font_ = nullptr;  // not owned
  bool anti_alias_ = false;
};

// Same-size pair without origin or mirroring: both sizes become the smaller,
// then each is cut to its clip (null: none), moving the other with it.
int ClipRectPair(Rect& dst_rect, Rect& src_rect, const Rect* dst_clip, const Rect* src_clip);
