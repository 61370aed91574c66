// Text on DIB images: measuring with the image's font, drawing a coverage mask
// into the shared scratch image and blitting it with the caller's parameters.
#include "dib/dib_text.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "dib/dib_image.h"
#include "dib/gdi_font.h"
#include "dib/graphics_env.h"
#include "platform/font_text.h"

namespace {

constexpr uint8_t kSampleInk = 15;   // per sample of the four-times text
constexpr uint8_t kCoverageInk = 255;

// The face the image's font gives for its anti-alias flag, or null.
plat::FontFace* ImageFace(GdiFont* font, bool anti_alias) {
  return font ? font->GetHandle(anti_alias ? 1 : 0) : nullptr;
}

// The extent (0, 0, cx, cy) turned about the drawing position by the
// escapement (tenths of a degree, counter-clockwise on the screen): its
// bounding box, each side rounded to the nearest pixel.
Rect TurnedExtent(int32_t cx, int32_t cy, int32_t escapement) {
  const int32_t e = (escapement % 3600 + 3600) % 3600;
  if (e == 0) return {0, 0, cx, cy};
  if (e == 2700) return {-cy, 0, 0, cx};
  const double angle = e * std::numbers::pi / 1800;
  const double s = std::sin(angle), c = std::cos(angle);
  auto round = [](double v) { return static_cast<int32_t>(std::lround(v)); };
  if (e < 900) return {0, round(-cx * s), round(cx * c + cy * s), round(cy * c)};
  if (e < 1800) return {round(cx * c), round(cy * c - cx * s), round(cy * s), 0};
  if (e < 2700) return {round(cx * c + cy * s), round(cy * c), 0, round(-cx * s)};
  return {round(cy * s), 0, round(cx * c), round(cy * c - cx * s)};
}

}  // namespace

void FoldSupersample4x4(uint8_t* top_row, ptrdiff_t row_step, int32_t width, int32_t height) {
  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* in[4];
    for (int k = 0; k < 4; ++k) in[k] = top_row + (4 * r + k) * row_step;
    uint8_t* out = top_row + r * row_step;
    // Row 0 writes byte c after reading samples 4c..4c+3 of its own row.
    for (int32_t c = 0; c < width; ++c) {
      // Four samples of at most 15 per byte: the column sums (at most 60)
      // stay in their bytes, and the multiply adds the four into the top one.
      uint32_t sum = 0;
      for (int k = 0; k < 4; ++k) {
        uint32_t word;
        std::memcpy(&word, in[k] + 4 * c, 4);
        sum += word;
      }
      const uint8_t s = uint8_t((sum * 0x01010101u) >> 24);
      out[c] = uint8_t(s | ((s >> 3) & 7));
    }
  }
}

int DibImage::MeasureText(const char* text, Rect& out) {
  if (!font_ || !LockDC()) return 0;
  plat::FontFace* face = ImageFace(font_, anti_alias_);
  if (!face) {
    UnlockDC();
    return 0;
  }
  plat::TextExtent extent = plat::MeasureText(*face, text ? std::string_view(text) : std::string_view());
  if (anti_alias_) {
    extent.cx = (extent.cx + 3) / 4;
    extent.cy = (extent.cy + 3) / 4;
  }
  if (font_->log_font.italic) {
    const plat::FontMetrics m = face->Metrics();
    extent.cx += m.ascent + m.descent;
  }
  UnlockDC();
  out = TurnedExtent(extent.cx, extent.cy, font_->log_font.escapement);
  return 1;
}

int DibImage::DrawText(int32_t x, int32_t y, const Rect* clip, const char* text, const DrawParams* params) {
  Rect measured;
  if (!font_ || !MeasureText(text, measured)) return 0;
  const int32_t w = measured.Width(), h = measured.Height();
  if (w == 0 || h == 0) return 1;
  Rect dst{x, y, x + w, y + h};
  Rect src{0, 0, w, h};
  if (clip && !ClipRectPair(dst, src, clip, nullptr)) return 1;

  const int scale = anti_alias_ ? 4 : 1;
  DibImage* scratch = GetScratchDib(GetGraphicsEnv(), w * scale, h * scale);
  if (!scratch || !scratch->LockDC()) return 0;
  plat::FontFace* face = ImageFace(font_, anti_alias_);
  if (!face) {
    scratch->UnlockDC();
    return 0;
  }
  const int32_t rows = scratch->Height();
  const plat::InkTarget target{scratch->Row(0), rows > 1 ? scratch->Row(1) - scratch->Row(0) : 0,
                               scratch->Width(), rows};
  const plat::InkRect opaque{src.left * scale, src.top * scale, src.right * scale, src.bottom * scale};
  plat::DrawText(*face, text, -measured.left * scale, -measured.top * scale,
                 anti_alias_ ? kSampleInk : kCoverageInk, target, opaque);
  scratch->UnlockDC();
  if (anti_alias_) FoldSupersample4x4(target.top_row, target.row_step, w, h);
  return Blt(&dst, scratch, &src, params);
}

int DibImage::DrawTextColor(int32_t x, int32_t y, const Rect* clip, const char* text, uint32_t color) {
  DrawParams params;
  params.flags = DRAW_SRCALPHA | DRAW_COLOR | DRAW_DESTALPHA;
  params.color = color;
  return DrawText(x, y, clip, text, &params);
}
