// Fonts and glyphs: faces opened by LOGFONT-style name and height, rendered
// monochrome and cached, behind a backend that tests can replace.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct FontMetrics {
  int32_t ascent = 0;   // pixels above the baseline
  int32_t descent = 0;  // pixels below it
};

// One glyph, rendered monochrome: rows of packed bits, most significant first.
struct GlyphBitmap {
  int32_t left = 0;  // from the pen to the first column
  int32_t top = 0;   // from the baseline up to the first row
  int32_t width = 0;
  int32_t height = 0;
  int32_t advance = 0;  // hinted, whole pixels
  int32_t pitch = 0;    // bytes per row
  std::vector<uint8_t> bits;

  bool Ink(int32_t x, int32_t y) const { return (bits[size_t(y) * pitch + (x >> 3)] >> (7 - (x & 7))) & 1; }
};

// One glyph anti-aliased: grey levels 0..kGrayFull, one byte per pixel, rows
// top-down without padding.
constexpr uint8_t kGrayFull = 64;
struct GrayGlyph {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t advance = 0;
  std::vector<uint8_t> levels;
};

// A face at one pixel size. Glyphs are rendered once and kept.
class FontFace {
 public:
  virtual ~FontFace() = default;
  virtual FontMetrics Metrics() const = 0;
  // code: a CP932 double-byte character as lead * 256 + trail, or a single
  // byte. A character the face lacks gives its missing-glyph box.
  virtual const GlyphBitmap& Glyph(uint32_t code) = 0;
  // The glyph in grey levels, rendered on each call; a face without grey
  // rendering gives its monochrome ink at full level.
  virtual GrayGlyph RenderGray(uint32_t code);
};

class FontBackend {
 public:
  virtual ~FontBackend() = default;
  // face: a CP932 face name; height as in a LOGFONT: negative for the
  // character height, positive for the cell height (ascent + descent), 0 for
  // the default. Faces are shared: the same name and size give the same face.
  // Null when not even the fallback face can be opened.
  virtual std::shared_ptr<FontFace> OpenFace(std::string_view face, int32_t height) = 0;
  // The file that serves a face name, as OpenFace resolves it; empty when
  // the backend has no files.
  virtual std::string FacePath(std::string_view) { return {}; }
  // Fixed-pitch faces with Japanese glyphs, CP932 names, sorted.
  virtual std::vector<std::string> FixedPitchJapaneseFaces() = 0;
  // Forgets every cached face and glyph (faces still held stay valid).
  virtual void DropCaches() = 0;
};

// The backend in use: the one installed last, else the default backend.
FontBackend& Fonts();
// Null restores the default backend. The backend must outlive its use.
void SetFontBackend(FontBackend* backend);
// The backend used when none is installed (the program's: FreeType). Until one
// is set, no face opens and no face is listed.
void SetDefaultFontBackend(FontBackend* backend);

}  // namespace plat
