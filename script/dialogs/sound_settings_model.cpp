// The sound settings dialog's model.
#include "script/dialogs/sound_settings_model.h"

#include "script/dialogs/slider_steps.h"
#include "script/media/sound_by_name.h"

// Edits a copy of the settings, so the live record stays as it was until OK. Init fills the copy
// and the three switch flags and must run before the other calls. Sliders write into the copy and
// are heard at once, while the switches wait in their flags. Ok applies the differences and stores
// the copy; Cancel sets the sound back from the live record.
void SoundSettingsModel::Init() {
  copy_ = live_;
  voice_on_ = copy_.EnableVoice != 0;
  bgm_on_ = copy_.EnableBgm != 0;
  se_on_ = copy_.EnableSe != 0;
}

namespace {
// Position and Slider share this mapping from slider id to record field; null marks an id that is
// no volume slider.
uint8_t Settings::*VolumeField(int id) {
  switch (id) {
    case kIdMasterVolume: return &Settings::MainVolume;
    case kIdBgmVolume: return &Settings::BgmVolume;
    case kIdVoiceVolume: return &Settings::VoiceVolume;
    case kIdSeVolume: return &Settings::SeVolume;
    default: return nullptr;
  }
}
}  // namespace

int32_t SoundSettingsModel::Position(int id) const {
  uint8_t Settings::*field = VolumeField(id);
  return field ? copy_.*field : 0;
}

// The slider's volume on its channels, whatever the switches say, so that
// the player hears what the slider does.
void SoundSettingsModel::ApplyVolume(int id, const Settings& from) const {
  switch (id) {
    case kIdMasterVolume:
      audio_.set_master(MasterScale(from.MainVolume));
      break;
    case kIdBgmVolume:
      ApplyBgmVolume(from, true, audio_);
      break;
    case kIdVoiceVolume:
      ApplyVoiceVolume(from, true, audio_);
      break;
    case kIdSeVolume:
      ApplySeVolume(from, true, audio_);
      break;
    default:
      break;
  }
}

void SoundSettingsModel::Slider(int id, plat::SliderStep step, int32_t thumb) {
  uint8_t Settings::*field = VolumeField(id);
  if (!field || step == plat::SliderStep::None) return;
  // The result fits a byte: PageDown from 95 gives 100, not 105.
  copy_.*field = static_cast<uint8_t>(VolumeSliderStep(copy_.*field, step, thumb));
  ApplyVolume(id, copy_);
}

void SoundSettingsModel::Command(int id) {
  switch (id) {
    // Both radios of a pair share a case, and the id tells on from off. Nothing is heard until Ok.
    case kIdVoiceOn: case kIdVoiceOff: voice_on_ = id == kIdVoiceOn; break;
    case kIdBgmOn: case kIdBgmOff: bgm_on_ = id == kIdBgmOn; break;
    case kIdSeOn: case kIdSeOff: se_on_ = id == kIdSeOn; break;
    case kIdVoiceTest:
      audio_.stop(kVoiceChannel);
      audio_.play_voice_test();
      audio_.set_channel(kVoiceChannel, VoiceScale(copy_.VoiceVolume));
      break;
    case kIdSeTest: {
      // While effect1_looping reports true the test goes to channel 2, so the stop below does not
      // cut that loop.
      const int32_t channel = audio_.effect1_looping() ? 2 : 1;
      audio_.stop(channel);
      audio_.play_effect_test(channel);
      audio_.set_channel(channel, EffectScale(copy_.SeVolume));
      break;
    }
    case kIdOk: Ok(); break;
    case kIdCancel: Cancel(); break;
    default: break;
  }
}

void SoundSettingsModel::Ok() {
  // The flags go into the copy first, because the comparisons and calls below read them from
  // there.
  copy_.EnableVoice = voice_on_;
  copy_.EnableBgm = bgm_on_;
  copy_.EnableSe = se_on_;
  // A flipped switch is applied with the old volume; a changed volume follows below. Voice going
  // from off at 50 to on at 80 is set to 50, then 80.
  if (copy_.EnableVoice != live_.EnableVoice) ApplyVoiceVolume(live_, copy_.EnableVoice, audio_);
  if (copy_.EnableBgm != live_.EnableBgm) ApplyBgmVolume(live_, copy_.EnableBgm, audio_);
  if (copy_.EnableSe != live_.EnableSe) ApplySeVolume(live_, copy_.EnableSe, audio_);
  if (copy_.MainVolume != live_.MainVolume) audio_.set_master(MasterScale(copy_.MainVolume));
  // A changed volume reaches its channels only while its sound is switched
  // on: a switched-off channel stays silent.
  if (copy_.BgmVolume != live_.BgmVolume) ApplyBgmVolume(copy_, copy_.EnableBgm, audio_);
  if (copy_.VoiceVolume != live_.VoiceVolume) ApplyVoiceVolume(copy_, copy_.EnableVoice, audio_);
  if (copy_.SeVolume != live_.SeVolume) ApplySeVolume(copy_, copy_.EnableSe, audio_);
  // Comes after the comparisons, which need the old record.
  live_ = copy_;
  done_ = true;
  result_ = 1;
}

// Dropping the copy is not enough, since the sliders have already changed the sound layer.
void SoundSettingsModel::Cancel() {
  // Back to the volumes of the unchanged record, silent where switched off.
  audio_.set_master(MasterScale(live_.MainVolume));
  ApplyBgmVolume(live_, live_.EnableBgm, audio_);
  ApplyVoiceVolume(live_, live_.EnableVoice, audio_);
  ApplySeVolume(live_, live_.EnableSe, audio_);
  done_ = true;
  result_ = -1;
}
