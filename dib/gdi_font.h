// GdiFont: the font record a DibImage draws its text with, a LOGFONT-style
// description and the platform faces at the normal and at four times the size.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/font.h"

struct LogFont {
  int32_t height = 0;  // negative: the character height in pixels
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strike_out = 0;
  uint8_t char_set = 0;
  uint8_t out_precision = 0;
  uint8_t clip_precision = 0;
  uint8_t quality = 0;
  uint8_t pitch_and_family = 0;
  char face_name[32] = {};  // CP932
};

constexpr uint8_t kDefaultCharset = 1;

class GdiFont {
 public:
  // height is the LOGFONT height (callers pass the negated character size);
  // the face name keeps at most 31 bytes.
  GdiFont(const char* face, int32_t height);
  ~GdiFont();
  GdiFont(const GdiFont&) = delete;
  GdiFont& operator=(const GdiFont&) = delete;

  // The four-times face with anti_alias 1, else the normal one, opened on
  // first use; null when it cannot be opened (tried again next time).
  plat::FontFace* GetHandle(int anti_alias);
  void ReleaseHandles();

  LogFont log_font;
  bool recreate = false;  // the next GetHandle releases both faces first

 private:
  std::shared_ptr<plat::FontFace> normal_;
  std::shared_ptr<plat::FontFace> fourfold_;
};
