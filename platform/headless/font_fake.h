// A font backend of box glyphs for tests: every character is a solid block
// filling its cell, so drawn text can be checked pixel by pixel.
#pragma once
#include <map>
#include <memory>
#include <tuple>

#include "platform/font.h"

namespace plat {

// For a character height h: ascent h - h / 4, descent h / 4 (+ extra_descent);
// a double-byte character advances h, a single byte h / 2 (each + extra_advance).
// The block covers the advance without the extra and the cell without the extra.
class FakeFontBackend : public FontBackend {
 public:
  // Installs itself as the backend; the destructor restores FreeType.
  FakeFontBackend();
  ~FakeFontBackend() override;

  std::shared_ptr<FontFace> OpenFace(std::string_view face, int32_t height) override;
  std::vector<std::string> FixedPitchJapaneseFaces() override;
  void DropCaches() override { faces_.clear(); }

  int32_t extra_advance = 0;
  int32_t extra_descent = 0;
  int opened = 0;  // faces made (not taken from the cache)

 private:
  std::map<std::tuple<int32_t, int32_t, int32_t>, std::shared_ptr<FontFace>> faces_;
};

}  // namespace plat
