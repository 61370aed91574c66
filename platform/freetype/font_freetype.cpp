// The font backend of the program: faces found through fontconfig, glyphs
// rendered monochrome by FreeType and kept per face. Main thread only.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "platform/ascii_case.h"
#include "platform/freetype/font_freetype.h"
#include "platform/text_encoding.h"

namespace plat {
namespace {

// Turns a CP932 face name and a height into a shared face, and character codes into glyph bitmaps.
// A name passes through the alias table and fontconfig to a font file and index, which FreeType
// then opens at a pixel size worked out from the height. files_ and faces_ remember the successful
// results of these two steps until DropCaches. A code goes from CP932 through UTF-8 to a code
// point and then to the face's glyph index. Each face shares ownership of the FreeType library, so
// it can outlive the backend.
constexpr const char* kFallbackFamily = "IPAGothic";

// The two faces the game names, and the installed faces that stand in for them.
struct FaceAlias {
  const char* requested;  // UTF-8
  const char* family;
};
constexpr FaceAlias kAliases[] = {{"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ 明朝", "IPAMincho"}};

// First code point of a UTF-8 string; '?' when there is none.
uint32_t FirstCodePoint(const std::string& s) {
  if (s.empty()) return '?';
  const auto c0 = static_cast<unsigned char>(s[0]);
  // The lead byte tells how many bytes follow; -1 marks a continuation byte, which cannot start a
  // character.
  const int extra = c0 < 0x80 ? 0 : c0 >= 0xF0 ? 3 : c0 >= 0xE0 ? 2 : c0 >= 0xC0 ? 1 : -1;
  if (extra < 0 || size_t(extra) >= s.size()) return '?';
  uint32_t cp = extra == 0 ? c0 : extra == 1 ? c0 & 0x1F : extra == 2 ? c0 & 0x0F : c0 & 0x07;
  // Each further byte adds six bits: E3 81 82 starts as 3, becomes 0xC1 and ends as 0x3042.
  for (int i = 1; i <= extra; ++i) cp = cp << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

uint32_t Cp932CodeToUnicode(uint32_t code) {
  char bytes[2];
  size_t n = 0;
  // A code below 0x100 is a single byte; 0x82A0 becomes the bytes 82 A0.
  if (code >= 0x100) bytes[n++] = char(code >> 8);
  bytes[n++] = char(code & 0xFF);
  return FirstCodePoint(Cp932ToUtf8(std::string_view(bytes, n)));
}

// The FreeType library, freed when the backend and the last face holding it
// are gone: a face may be held past the backend (a static font at exit).
using Library = std::shared_ptr<std::remove_pointer_t<FT_Library>>;

class FtFace : public FontFace {
 public:
  FtFace(Library library, FT_Face face, FontMetrics metrics)
      : library_(std::move(library)), face_(face), metrics_(metrics) {}
  // The body runs before library_ is released, so the FreeType library still exists when the face
  // is closed.
  ~FtFace() override { FT_Done_Face(face_); }

  FontMetrics Metrics() const override { return metrics_; }

  const GlyphBitmap& Glyph(uint32_t code) override {
    auto found = glyphs_.find(code);
    // The reference stays valid while the face lives, because an unordered_map does not move its
    // elements when it grows.
    if (found != glyphs_.end()) return found->second;
    // The entry is made before loading, so a glyph that fails to load stays cached as an empty one
    // with no advance and is not tried again.
    GlyphBitmap& g = glyphs_[code];
    const FT_UInt index = FT_Get_Char_Index(face_, Cp932CodeToUnicode(code));
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return g;
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied out of it.
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // Advances come in 1/64 pixel and are rounded to the nearest: 650 gives 10, 672 gives 11.
    g.advance = int32_t((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int32_t(bm.width);
    g.height = int32_t(bm.rows);
    // Rows are packed without padding, 13 pixels taking 2 bytes; FreeType's own pitch may be
    // larger, hence the copy row by row.
    g.pitch = (g.width + 7) / 8;
    g.bits.assign(size_t(g.pitch) * g.height, 0);
    for (int32_t y = 0; y < g.height; ++y) {
      const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
      uint8_t* out = &g.bits[size_t(y) * g.pitch];
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        std::memcpy(out, row, size_t(g.pitch));
      } else {  // an embedded grey strike: ink from half coverage up
        for (int32_t x = 0; x < g.width; ++x)
          if (row[x] >= 128) out[x >> 3] |= uint8_t(0x80 >> (x & 7));
      }
    }
    return g;
  }

  GrayGlyph RenderGray(uint32_t code) override {
    const FT_UInt index = FT_Get_Char_Index(face_, Cp932CodeToUnicode(code));
    // Embedded bitmaps are skipped so that the outline is rendered in grey. If that fails, the
    // base class builds the result from the cached monochrome glyph.
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0 ||
        face_->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
      return FontFace::RenderGray(code);
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    GrayGlyph g;
    g.advance = int32_t((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int32_t(bm.width);
    g.height = int32_t(bm.rows);
    g.levels.resize(size_t(g.width) * size_t(g.height));
    // The highest grey value, 255 for the usual 256 levels; it maps to kGrayFull, and 128 maps to
    // 32.
    const uint32_t grays = bm.num_grays > 1 ? uint32_t(bm.num_grays - 1) : 255;
    for (int32_t y = 0; y < g.height; ++y) {
      const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
      for (int32_t x = 0; x < g.width; ++x)
        g.levels[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t((row[x] * kGrayFull + grays / 2) / grays);
    }
    return g;
  }

 private:
  Library library_;
  FT_Face face_;
  FontMetrics metrics_;
  std::unordered_map<uint32_t, GlyphBitmap> glyphs_;
};

struct FaceFile {
  std::string path;
  int index = 0;
};

class FreeTypeBackend : public FontBackend {
 public:
  ~FreeTypeBackend() override {
    // Cached faces and the backend's hold on FreeType go first; a face still held elsewhere keeps
    // the library alive.
    faces_.clear();
    library_.reset();
    FcFini();  // fontconfig's configuration and caches go with the program
  }

  std::shared_ptr<FontFace> OpenFace(std::string_view face, int32_t height) override {
    const FaceFile* file = Resolve(std::string(face));
    if (!file) return nullptr;
    // The key is the resolved file, not the name, so two names served by one file share a face.
    // Heights 16 and -16 are separate entries, as they mean different sizes.
    auto& slot = faces_[{file->path, file->index, height}];
    // A failed Open leaves the slot null, so the next request tries again.
    if (!slot) slot = Open(*file, height);
    return slot;
  }

  std::string FacePath(std::string_view face) override {
    const FaceFile* file = Resolve(std::string(face));
    return file ? file->path : std::string();
  }

  std::vector<std::string> FixedPitchJapaneseFaces() override {
    std::vector<std::string> names;
    if (!FcInit()) return names;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
      // A font that states no spacing counts as proportional and is dropped below.
      int spacing = FC_PROPORTIONAL;
      FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
      if (spacing < FC_DUAL) continue;
      std::string name = JapaneseFamilyName(set->fonts[i]);
      for (const FaceAlias& alias : kAliases)
        if (FamilyOf(set->fonts[i], alias.family)) name = alias.requested;
      if (!name.empty() && name[0] != '@') names.push_back(Utf8ToCp932(name));
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Sorting by CP932 bytes also brings equal names together for unique, as several fonts of one
    // family give the same name.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }

  void DropCaches() override {
    // Clearing files_ as well makes the next request ask fontconfig again.
    faces_.clear();
    files_.clear();
  }

 private:
  static bool FamilyOf(FcPattern* font, const std::string& family) {
    FcChar8* value = nullptr;
    // A font can carry several family names, for instance one per language, and any of them may
    // match.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i)
      if (EqualsIgnoringAsciiCase(reinterpret_cast<const char*>(value), family)) return true;
    return false;
  }

  // The family name in Japanese when the font has one, else its first.
  static std::string JapaneseFamilyName(FcPattern* font) {
    FcChar8* value = nullptr;
    FcChar8* lang = nullptr;
    std::string first;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
      if (i == 0) first = reinterpret_cast<const char*>(value);
      // The language at index i belongs to the family name at the same index.
      if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
          std::strcmp(reinterpret_cast<const char*>(lang), "ja") == 0)
        return reinterpret_cast<const char*>(value);
    }
    return first;
  }

  // fontconfig's best Japanese match for the family; with exact, only a font
  // of that family counts.
  static bool Match(const std::string& family, bool exact, FaceFile& out) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // fontconfig returns its closest font even when the family is not installed, so exact has to
    // compare the family names of the result.
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    FcChar8* path = nullptr;
    if (font && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch && (!exact || FamilyOf(font, family))) {
      // The path belongs to the pattern and must be copied before the pattern is destroyed.
      out.path = reinterpret_cast<const char*>(path);
      out.index = 0;
      FcPatternGetInteger(font, FC_INDEX, 0, &out.index);
      found = true;
    }
    if (font) FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    return found;
  }

  const FaceFile* Resolve(const std::string& face_cp932) {
    auto known = files_.find(face_cp932);
    if (known != files_.end()) return &known->second;
    if (!FcInit()) return nullptr;
    std::string family = Cp932ToUtf8(face_cp932);
    for (const FaceAlias& alias : kAliases)
      if (family == alias.requested) family = alias.family;
    FaceFile file;
    if (family.empty() || !Match(family, true, file)) {
      // The fallback family is tried by name first, then whatever fontconfig offers in its place.
      // Only when both fail is the result null, and nothing is cached then.
      if (!Match(kFallbackFamily, true, file) && !Match(kFallbackFamily, false, file)) return nullptr;
    }
    // Stored under the requested name even when a fallback serves it. Map elements stay put, so
    // the pointer holds until DropCaches.
    return &(files_[face_cp932] = file);
  }

  std::shared_ptr<FontFace> Open(const FaceFile& file, int32_t height) {
    if (!library_) {
      FT_Library library = nullptr;
      if (FT_Init_FreeType(&library) != 0) return nullptr;
      library_ = Library(library, FT_Done_FreeType);
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_.get(), file.path.c_str(), file.index, &face) != 0) return nullptr;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const int64_t units = face->units_per_EM ? face->units_per_EM : 1;
    const int64_t win_ascent = os2 ? os2->usWinAscent : face->ascender;
    // The face's own descender is normally negative, below the baseline, while usWinDescent counts
    // downwards as positive; the sign is turned to agree.
    const int64_t win_descent = os2 ? os2->usWinDescent : -face->descender;
    // A negative height is the character size itself, so -12 gives 12; 0 gives 16.
    int64_t ppem = height < 0 ? -int64_t{height} : 16;
    // A positive height is the whole cell and is scaled down to the em: with 1000 units, ascent
    // 1000 and descent 250, height 20 gives ppem 16, then metrics of 16 and 4.
    if (height > 0 && win_ascent + win_descent > 0)
      ppem = std::max<int64_t>(1, (height * units + (win_ascent + win_descent) / 2) / (win_ascent + win_descent));
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::min<int64_t>(ppem, 4096))) != 0) {
      // No FtFace owns the face yet, so it is closed by hand.
      FT_Done_Face(face);
      return nullptr;
    }
    FontMetrics metrics;
    metrics.ascent = int32_t((win_ascent * ppem + units / 2) / units);
    metrics.descent = int32_t((win_descent * ppem + units / 2) / units);
    return std::make_shared<FtFace>(library_, face, metrics);
  }

  Library library_;
  std::map<std::string, FaceFile> files_;
  std::map<std::tuple<std::string, int, int32_t>, std::shared_ptr<FontFace>> faces_;
};

}  // namespace

FontBackend& FreeTypeFonts() {
  // Built on the first call and kept until the program exits.
  static FreeTypeBackend freetype;
  return freetype;
}

}  // namespace plat
