// fontconfig lookup of the UI font.
#include "platform/sdl/sdl_font.h"

#include <fontconfig/fontconfig.h>

namespace plat::sdl {

// Asks fontconfig for a Japanese font file and gives ImGui the characters to load from it. A
// failed start, a failed parse or a match without a file gives an empty path.
std::string JapaneseUiFontPath() {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
  if (!pattern) return path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string belongs to match, so it is copied before match is destroyed.
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

const ImWchar* UiGlyphRanges() {
  // Built once and kept for good, because ImGui holds on to the pointer without copying the
  // ranges.
  static const ImVector<ImWchar> ranges = [] {
    static const ImWchar kShapes[] = {0x25A0, 0x25FF, 0};
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesJapanese());
    builder.AddRanges(kShapes);
    ImVector<ImWchar> built;
    builder.BuildRanges(&built);
    return built;
  }();
  return ranges.Data;
}

}  // namespace plat::sdl
