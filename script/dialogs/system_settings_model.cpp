// The system settings dialog's model.
#include "script/dialogs/system_settings_model.h"

#include <cstring>

#include "script/dialogs/slider_steps.h"
#include "script/state/game_state.h"

namespace {
// Edits a copy of the settings and touches the live record only on OK, apart from the full-screen
// flag, which Init brings up to date. Switches and the chosen face are held as separate members
// and folded into the copy by Ok, while colours change in the copy directly. Ok compares copy and
// live record to decide which services to call and which change bits to set, and then overwrites
// the live one.
constexpr uint8_t kDefaultColour[4] = {32, 32, 240, 160};

// Relies on the slider ids running in the order of BaseColor; any other id gives -1.
int32_t ColourIndex(int id) { return id >= kIdRed && id <= kIdOpacity ? id - kIdRed : -1; }

int32_t FaceIndex(const std::vector<std::string>& faces, const char* name) {
  for (size_t i = 0; i < faces.size(); ++i)
    if (faces[i] == name) return static_cast<int32_t>(i);
  return -1;
}
}  // namespace

SystemSettingsModel::SystemSettingsModel(Settings& live, int32_t& changed, SystemSettingsServices services)
    : live_(live), changed_(changed), services_(std::move(services)) {
  // FontName holds 31 bytes, and the ini one line a value: a longer face, or
  // one with a line break, could not be stored as it is.
  std::erase_if(services_.faces, [](const std::string& face) {
    // The size test leaves room for the terminator, and Ok relies on it when it copies a listed
    // face without a length check.
    return face.size() >= sizeof(Settings::FontName) || face.find_first_of("\r\n") != std::string::npos;
  });
}

void SystemSettingsModel::Init() {
  // Taken from the window itself, so that Ok toggles only when the choice differs from the actual
  // state.
  live_.FullScreen = services_.full_screen() ? 1 : 0;
  copy_ = live_;
  full_screen_ = copy_.FullScreen != 0;
  fast_ = copy_.DisplaySpeed != 0;
  skip1_ = copy_.TextSkip1 != 0;
  skip2_ = copy_.TextSkip2 != 0;
  char name[sizeof copy_.FontName];
  std::memcpy(name, copy_.FontName, sizeof name);
  // The stored name may fill its field, so the local copy is terminated before it is compared.
  name[sizeof name - 1] = '\0';
  face_ = FaceIndex(services_.faces, name);
  // The fallback may be missing from the list too; face_ then stays -1.
  if (face_ < 0) face_ = FaceIndex(services_.faces, kFallbackFace);
}

int32_t SystemSettingsModel::Position(int id) const {
  const int32_t i = ColourIndex(id);
  // The trackbar is upside down: a colour value of 32 sits at position 223.
  return i < 0 ? 0 : 255 - copy_.BaseColor[i];
}

uint32_t SystemSettingsModel::Preview() const {
  // The fourth byte, the opacity, is left out: the default colour gives 0x2020F0.
  return uint32_t(copy_.BaseColor[0]) << 16 | uint32_t(copy_.BaseColor[1]) << 8 | copy_.BaseColor[2];
}

void SystemSettingsModel::Slider(int id, plat::SliderStep step, int32_t thumb) {
  const int32_t i = ColourIndex(id);
  if (i < 0) return;
  copy_.BaseColor[i] = static_cast<uint8_t>(ColourSliderStep(copy_.BaseColor[i], step, thumb));
}

void SystemSettingsModel::ChooseFace(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(services_.faces.size())) face_ = index;
}

void SystemSettingsModel::Command(int id) {
  switch (id) {
    case kIdWindowed: case kIdFullScreen: full_screen_ = id == kIdFullScreen; break;
    case kIdNormalSpeed: case kIdFastSpeed: fast_ = id == kIdFastSpeed; break;
    case kIdTextSkip1: skip1_ = !skip1_; break;
    case kIdTextSkip2: skip2_ = !skip2_; break;
    // Only the copy changes, so a cancel still drops it.
    case kIdDefaultColour: std::memcpy(copy_.BaseColor, kDefaultColour, sizeof kDefaultColour); break;
    case kIdOk: Ok(); break;
    case kIdCancel:
      done_ = true;
      result_ = -1;
      break;
    default: break;
  }
}

void SystemSettingsModel::Ok() {
  copy_.FullScreen = full_screen_;
  copy_.DisplaySpeed = fast_;
  copy_.TextSkip1 = skip1_;
  copy_.TextSkip2 = skip2_;
  // With no face chosen, the fallback name is stored even though the list lacks it.
  const std::string face = face_ >= 0 ? services_.faces[static_cast<size_t>(face_)] : kFallbackFace;
  std::memset(copy_.FontName, 0, sizeof copy_.FontName);
  std::memcpy(copy_.FontName, face.data(), face.size());
  // These comparisons need the old values and must stay ahead of the assignment to live_.
  if (copy_.FullScreen != live_.FullScreen) services_.toggle_full_screen();
  // Bits are added, so marks already set in changed_ survive.
  if (copy_.TextSkip1 != live_.TextSkip1) changed_ |= kChangedTextSkip1;
  // The new colours are passed along because live_ still holds the old ones here.
  if (std::memcmp(copy_.BaseColor, live_.BaseColor, sizeof copy_.BaseColor) != 0) services_.recolour(copy_);
  if (std::strncmp(copy_.FontName, live_.FontName, sizeof copy_.FontName) != 0) changed_ |= kChangedFontName;
  live_ = copy_;
  done_ = true;
  result_ = 1;
}
