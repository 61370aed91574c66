// The font backend in use: installed by a test, else the program's default.
#include "platform/font.h"

namespace plat {
namespace {

// The backend before the program sets its own: it has no faces.
class NoFonts final : public FontBackend {
 public:
  std::shared_ptr<FontFace> OpenFace(std::string_view, int32_t) override { return nullptr; }
  std::vector<std::string> FixedPitchJapaneseFaces() override { return {}; }
  void DropCaches() override {}
};

FontBackend* g_backend = nullptr;
FontBackend* g_default = nullptr;

}  // namespace

FontBackend& Fonts() {
  if (g_backend) return *g_backend;
  if (g_default) return *g_default;
  static NoFonts none;
  return none;
}

void SetFontBackend(FontBackend* backend) { g_backend = backend; }

void SetDefaultFontBackend(FontBackend* backend) { g_default = backend; }

}  // namespace plat
