// The system settings dialog's logic: screen mode, display speed, the text
// window's colour and opacity on four sliders with a preview, the message
// face and the two skip switches, applied to the live record on OK.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/dialog_ui.h"
#include "script/dialogs/dialog_ids.h"

inline constexpr int kIdWindowed = 1028, kIdFullScreen = 1029;
inline constexpr int kIdNormalSpeed = 1030, kIdFastSpeed = 1031;
inline constexpr int kIdRed = 1032, kIdGreen = 1033, kIdBlue = 1034, kIdOpacity = 1035;
inline constexpr int kIdDefaultColour = 1036;
inline constexpr int kIdFaceList = 1037;
inline constexpr int kIdTextSkip1 = 1043, kIdTextSkip2 = 1044;
inline constexpr int kIdColourPreview = 1045;
inline constexpr const char* kFallbackFace = "ＭＳ 明朝";

struct SystemSettingsServices {
  std::function<bool()> full_screen;         // the display's state now
  std::function<void()> toggle_full_screen;  // the main window's command 40001
  std::function<void(const Settings&)> recolour;  // the message window's colour
  std::vector<std::string> faces;            // CP932 face names
};

class SystemSettingsModel {
 public:
  SystemSettingsModel(Settings& live, int32_t& changed, SystemSettingsServices services);

  void Init();
  void Command(int id);  // radios, check boxes, kIdDefaultColour, kIdOk, kIdCancel
  void Slider(int id, plat::SliderStep step, int32_t thumb);
  void ChooseFace(int32_t index);

  bool Done() const { return done_; }
  int32_t Result() const { return result_; }  // 1 OK, -1 cancelled
  const Settings& Copy() const { return copy_; }
  bool FullScreen() const { return full_screen_; }
  bool FastDisplay() const { return fast_; }
  bool TextSkip1() const { return skip1_; }
  bool TextSkip2() const { return skip2_; }
  // Trackbar position of a colour slider: 255 - value.
  int32_t Position(int id) const;
  uint32_t Preview() const;  // 0xRRGGBB
  const std::vector<std::string>& Faces() const { return services_.faces; }
  int32_t Face() const { return face_; }

 private:
  void Ok();

  Settings& live_;
  int32_t& changed_;
  SystemSettingsServices services_;
  Settings copy_{};
  bool full_screen_ = false, fast_ = false, skip1_ = false, skip2_ = false;
  int32_t face_ = -1;
  bool done_ = false;
  int32_t result_ = -1;
};

// The dialog on the live settings; 1 OK, -1 cancelled.
int32_t SystemSettingsDialog();
