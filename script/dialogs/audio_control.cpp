// Volumes and test sounds on the sound layer.
#include "script/dialogs/audio_control.h"

#include "app/settings.h"
#include "script/media/sound_by_name.h"
#include "script/state/scene_record.h"
#include "sound/effect_slots.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"

// Converts percentage settings to channel volumes and sends them through an AudioControl, which
// SoundLayerAudio binds to the real mixer. The Apply functions compute linear volumes; the decibel
// conversion happens inside the bound functions, so callers must not convert first.
int32_t MasterScale(int32_t percent) { return percent * 255 / 100; }
int32_t VoiceScale(int32_t percent) { return percent * 255 / 100; }
// Both divisions drop the remainder: 50 gives 127 and then 12, 100 gives 25, and 3 or less gives
// 0.
int32_t MusicScale(int32_t percent) { return percent * 255 / 100 / 10; }
int32_t EffectScale(int32_t percent) { return percent * 255 / 100 / 10; }

AudioControl SoundLayerAudio() {
  AudioControl audio;
  audio.set_master = [](int32_t volume) { SetMasterVolume(ConvertVolume(volume)); };
  audio.set_channel = [](int32_t channel, int32_t volume) { SetStreamVolume(channel, ConvertVolume(volume)); };
  audio.stop = [](int32_t channel) { StopStream(channel); };
  audio.play_voice_test = [] {
    // The setting is put back right after PlaySound returns, so the test does not change the
    // user's choice.
    const uint8_t was = CurrentSettings.EnableVoice;
    CurrentSettings.EnableVoice = 1;
    PlaySound(kVoiceChannel, "V_TEST", true);
    CurrentSettings.EnableVoice = was;
  };
  audio.play_effect_test = [](int32_t channel) { PlaySe(channel, "INS02", false); };
  // Reads the record at each call, so the answer follows the scene even if the AudioControl is
  // kept.
  audio.effect1_looping = [] { return SceneRecords[kRecordSe1].kind == kEffectLooping; };
  return audio;
}

void ApplyBgmVolume(const Settings& s, bool enabled, const AudioControl& audio) {
  // Disabling sets the volume to 0 and does not stop the stream, so enabling it again only has to
  // send the volume.
  audio.set_channel(kMusicChannel, enabled ? MusicScale(s.BgmVolume) : 0);
}

void ApplyVoiceVolume(const Settings& s, bool enabled, const AudioControl& audio) {
  audio.set_channel(kVoiceChannel, enabled ? VoiceScale(s.VoiceVolume) : 0);
}

void ApplySeVolume(const Settings& s, bool enabled, const AudioControl& audio) {
  for (int32_t channel : {1, 2}) audio.set_channel(channel, enabled ? EffectScale(s.SeVolume) : 0);
}

void ApplyBgmVolume(bool enabled) { ApplyBgmVolume(CurrentSettings, enabled, SoundLayerAudio()); }
void ApplyVoiceVolume(bool enabled) { ApplyVoiceVolume(CurrentSettings, enabled, SoundLayerAudio()); }
void ApplySeVolume(bool enabled) { ApplySeVolume(CurrentSettings, enabled, SoundLayerAudio()); }
