// GdiFont: faces opened lazily through the platform's font backend.
#include "dib/gdi_font.h"

#include <cstring>
#include <string_view>

#include "platform/text_encoding.h"

// Holds a font description and opens its platform faces on demand, keeping the normal and the
// four-times face for later calls. An open face does not follow changes to log_font until recreate
// is set or ReleaseHandles is called.
GdiFont::GdiFont(const char* face, int32_t height) {
  log_font.height = height;
  log_font.char_set = kDefaultCharset;
  if (face) {
    const size_t n = plat::Cp932CutLength(face, sizeof log_font.face_name - 1);
    std::memcpy(log_font.face_name, face, n);
  }
}

GdiFont::~GdiFont() { ReleaseHandles(); }

plat::FontFace* GdiFont::GetHandle(int anti_alias) {
  if (recreate) {
    ReleaseHandles();
    recreate = false;
  }
  const bool fourfold = anti_alias == 1;
  std::shared_ptr<plat::FontFace>& face = fourfold ? fourfold_ : normal_;
  if (!face) {
    // The sign is kept: -12 becomes -48.
    const int32_t height = fourfold ? log_font.height * 4 : log_font.height;
    face = plat::Fonts().OpenFace(std::string_view(log_font.face_name), height);
  }
  return face.get();
}

void GdiFont::ReleaseHandles() {
  normal_.reset();
  fourfold_.reset();
}
