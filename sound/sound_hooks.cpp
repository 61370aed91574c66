// Sound's shell hooks.
#include "sound/sound_hooks.h"

#include "app/settings.h"
#include "sound/effect_slots.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"

// Connects the shell's sound hooks to the sound layer through small forwarding lambdas; the
// start-up hook builds its parameters from the settings at each call.
SoundParams GameSoundParams() {
  SoundParams params;
  params.enabled = SoundSwitch;
  params.rate = static_cast<uint32_t>(SoundSampleRate());
  params.channels = 2;
  params.bits = 16;
  params.coop_level = 2;
  params.raised_priority = SoundPriority > 0;
  params.midi = 0;
  return params;
}

void InstallSoundHooks(ShellHooks& hooks) {
  // A silent start also returns 0, so the shell sees it as success.
  hooks.sound.InitSound = [] { return InitSound(GameSoundParams()) == 0; };
  hooks.sound.ShutdownSound = [] { ShutdownSound(); };
  // 50 percent becomes 127 of 255, then -302 hundredths of a decibel.
  hooks.sound.SetMainVolume = [](int32_t percent) { SetMasterVolume(ConvertVolume(percent * 255 / 100)); };
  hooks.sound.PreloadSystemSe = [] { PreloadSystemSe(); };
  hooks.sound.StopAllStreams = [] { StopAllStreams(); };
}
