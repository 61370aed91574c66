// The sound the settings dialogs change: master and channel volumes (0..255
// before the decibel conversion), the test sounds, and the scale of each
// volume setting. Tests give their own.
#pragma once
#include <cstdint>
#include <functional>

struct Settings;

struct AudioControl {
  std::function<void(int32_t volume)> set_master;
  std::function<void(int32_t channel, int32_t volume)> set_channel;
  std::function<void(int32_t channel)> stop;
  std::function<void()> play_voice_test;  // "V_TEST" on the voice channel, forced, the voice on for it
  std::function<void(int32_t channel)> play_effect_test;  // "INS02" once
  std::function<bool()> effect1_looping;  // the first effect channel holds a looping effect
};

// The stream channels and mixer of the sound layer.
AudioControl SoundLayerAudio();

// Settings per cent to channel volumes: master and voice p * 255 / 100,
// music and effects a tenth of that.
int32_t MasterScale(int32_t percent);
int32_t VoiceScale(int32_t percent);
int32_t MusicScale(int32_t percent);
int32_t EffectScale(int32_t percent);

// Channel 0, channel 3, channels 1 and 2 get their volume from the settings,
// or 0 when disabled.
void ApplyBgmVolume(const Settings& settings, bool enabled, const AudioControl& audio);
void ApplyVoiceVolume(const Settings& settings, bool enabled, const AudioControl& audio);
void ApplySeVolume(const Settings& settings, bool enabled, const AudioControl& audio);
// The same on the live settings and the sound layer.
void ApplyBgmVolume(bool enabled);
void ApplyVoiceVolume(bool enabled);
void ApplySeVolume(bool enabled);
