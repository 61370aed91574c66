// The sound settings dialog's logic: the three switches, four volume sliders
// applied as they move, the test sounds, and OK or cancel on the live record.
#pragma once
#include <cstdint>

#include "app/settings.h"
#include "platform/dialog_ui.h"
#include "script/dialogs/audio_control.h"
#include "script/dialogs/dialog_ids.h"

inline constexpr int kIdVoiceOn = 1046, kIdVoiceOff = 1047;
inline constexpr int kIdBgmOn = 1048, kIdBgmOff = 1049;
inline constexpr int kIdSeOn = 1050, kIdSeOff = 1051;
inline constexpr int kIdMasterVolume = 1052, kIdBgmVolume = 1053, kIdVoiceVolume = 1054, kIdSeVolume = 1055;
inline constexpr int kIdVoiceTest = 1056, kIdSeTest = 1057;

class SoundSettingsModel {
 public:
  SoundSettingsModel(Settings& live, AudioControl audio) : live_(live), audio_(std::move(audio)) {}

  void Init();
  void Command(int id);  // radios, test buttons, kIdOk, kIdCancel
  void Slider(int id, plat::SliderStep step, int32_t thumb);

  bool Done() const { return done_; }
  int32_t Result() const { return result_; }  // 1 OK, -1 cancelled
  const Settings& Copy() const { return copy_; }
  bool VoiceOn() const { return voice_on_; }
  bool BgmOn() const { return bgm_on_; }
  bool SeOn() const { return se_on_; }
  int32_t Position(int id) const;

 private:
  void ApplyVolume(int id, const Settings& from) const;
  void Ok();
  void Cancel();

  Settings& live_;
  AudioControl audio_;
  Settings copy_{};
  bool voice_on_ = true, bgm_on_ = true, se_on_ = true;
  bool done_ = false;
  int32_t result_ = -1;
};

// The dialog on the live settings and the sound layer; 1 OK, -1 cancelled.
int32_t SoundSettingsDialog();
