// Glyph entries and the building of a list from CP932 text.
#include "text/glyph_list.h"

#include <cstring>
#include <string_view>

#include "platform/text_encoding.h"

namespace {

constexpr size_t kHeroNameBytes = 64;
HeroNameSource g_hero_names = nullptr;

// Appends the characters of text while the list has room; returns the count.
size_t AppendChars(GlyphCode* list, size_t count, std::string_view text, bool expand_names) {
  constexpr size_t kMaxChars = kGlyphListSize - 1;
  for (size_t i = 0; i < text.size() && count < kMaxChars;) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '#' && expand_names && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      const char* name = g_hero_names ? g_hero_names(text[i + 1] - '0') : nullptr;
      if (name) count = AppendChars(list, count, std::string_view(name, strnlen(name, kHeroNameBytes)), false);
      i += 2;
    } else if (plat::IsCp932LeadByte(c) && i + 1 < text.size()) {
      list[count++].Set(kGlyphChar, intptr_t(c) << 8 | static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {  // also a lead byte at the very end: it stands alone
      list[count++].Set(kGlyphChar, c);
      ++i;
    }
  }
  return count;
}

}  // namespace

void GlyphCode::Set(int32_t new_kind, intptr_t new_value) {
  if (kind == kGlyphText) delete[] reinterpret_cast<char*>(value);
  kind = new_kind;
  value = new_value;
}

void GlyphCode::SetText(const char* text) {
  const size_t n = text ? std::strlen(text) : 0;
  char* copy = new char[n + 1];
  if (n) std::memcpy(copy, text, n);
  copy[n] = '\0';
  Set(kGlyphText, reinterpret_cast<intptr_t>(copy));
}

void SetHeroNameSource(HeroNameSource source) { g_hero_names = source; }

GlyphCode* BuildGlyphList(GlyphCode* list, const char* text) {
  const size_t count = AppendChars(list, 0, text ? std::string_view(text) : std::string_view(), true);
  list[count].Set(kGlyphEnd, 0);
  return list + count + 1;
}
