// Box glyphs for tests.
#include "platform/headless/font_fake.h"

#include <cstdlib>
#include <map>

namespace plat {
namespace {

// Supplies a font backend whose glyphs are solid rectangles sized from the requested height,
// whatever the face name. The backend keeps one shared face for each size and pair of extras. Each
// face builds at most two bitmaps, one for codes below 0x100 and one for the rest, and reuses them
// from then on.
class BoxFace : public FontFace {
 public:
  BoxFace(int32_t size, int32_t extra_advance, int32_t extra_descent)
      : size_(size), extra_advance_(extra_advance) {
    metrics_.ascent = size - size / 4;
    metrics_.descent = size / 4 + extra_descent;
  }
  FontMetrics Metrics() const override { return metrics_; }
  const GlyphBitmap& Glyph(uint32_t code) override {
    const bool wide = code >= 0x100;
    auto found = glyphs_.find(wide);
    if (found != glyphs_.end()) return found->second;
    GlyphBitmap& g = glyphs_[wide];
    g.width = wide ? size_ : size_ / 2;
    g.height = size_;
    g.left = 0;
    g.top = size_ - size_ / 4;
    g.advance = g.width + extra_advance_;
    // Rows are whole bytes with the leftmost pixel in the top bit: a width of 12 takes 2 bytes.
    g.pitch = (g.width + 7) / 8;
    g.bits.assign(size_t(g.pitch) * g.height, 0);
    for (int32_t y = 0; y < g.height; ++y)
      for (int32_t x = 0; x < g.width; ++x) g.bits[size_t(y) * g.pitch + (x >> 3)] |= uint8_t(0x80 >> (x & 7));
    return g;
  }

 private:
  int32_t size_;
  int32_t extra_advance_;
  FontMetrics metrics_;
  std::map<bool, GlyphBitmap> glyphs_;
};

}  // namespace

FakeFontBackend::FakeFontBackend() { SetFontBackend(this); }
FakeFontBackend::~FakeFontBackend() { SetFontBackend(nullptr); }

std::shared_ptr<FontFace> FakeFontBackend::OpenFace(std::string_view, int32_t height) {
  const int32_t size = height == 0 ? 16 : std::abs(height);
  // The extras are part of the key, so changing them makes a new face and leaves those already
  // handed out alone.
  auto& face = faces_[{size, extra_advance, extra_descent}];
  if (!face) {
    face = std::make_shared<BoxFace>(size, extra_advance, extra_descent);
    ++opened;
  }
  return face;
}

std::vector<std::string> FakeFontBackend::FixedPitchJapaneseFaces() { return {"Box"}; }

}  // namespace plat
