// Glyph lists: characters mixed with changes of delay, colour and style, as
// the text layer types them, and their building from CP932 text.
#pragma once
#include <cstddef>
#include <cstdint>

enum GlyphKind : int32_t {
  kGlyphEnd = 0,
  kGlyphChar = 1,     // lead * 256 + trail, or a single byte
  kGlyphDelay = 2,    // per-character delay in milliseconds
  kGlyphColor = 4,    // text colour 0xAARRGGBB
  kGlyphBold = 5,     // non-zero on
  kGlyphDelayOn = 6,  // non-zero on
  kGlyphText = 7,     // an owned text, ignored by the text layer
  kGlyphShadow = 8,
  kGlyphOutline = 9,
};

class GlyphCode {
 public:
  GlyphCode() = default;
  GlyphCode(int32_t kind, intptr_t value) { Set(kind, value); }
  ~GlyphCode() { Set(kGlyphEnd, 0); }
  GlyphCode(const GlyphCode&) = delete;
  GlyphCode& operator=(const GlyphCode&) = delete;

  // Frees an owned text first. For kGlyphText use SetText.
  void Set(int32_t kind, intptr_t value);
  // Kind 7 with a copy of text that the entry owns.
  void SetText(const char* text);

  int32_t kind = kGlyphEnd;
  intptr_t value = 0;  // pointer-sized: kind 7 holds the owned text
};

// Entries of a list that BuildGlyphList fills: at most 1023 characters and
// the end entry.
constexpr size_t kGlyphListSize = 1024;

// Where "#1" (1) and "#2" (2) find the hero's surname and given name (fields
// of 64 bytes, CP932); the game layer installs one. Null, or a null name: nothing.
using HeroNameSource = const char* (*)(int which);
void SetHeroNameSource(HeroNameSource source);

// Fills list (kGlyphListSize entries) with the characters of text, "#1" and
// "#2" expanded, then the end entry; returns the entry after the end entry.
// Characters past the 1023rd are dropped.
GlyphCode* BuildGlyphList(GlyphCode* list, const char* text);
