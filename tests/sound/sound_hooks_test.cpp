/*
 * Drives sound through the installed shell hooks, from the global settings through InitSound to
 * the mixer, then puts the settings back for the tests that follow.
 */
#include "sound/sound_hooks.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/headless/audio_manual_device.h"
#include "sound/sound_device.h"

namespace {

TEST(SoundHooks, StartFromTheSettingsAndSetTheMainVolume) {
  ShellHooks hooks;
  InstallSoundHooks(hooks);
  plat::SetAudioDeviceFactory([] { return std::make_shared<plat::ManualAudioDevice>(); });
  const int32_t saved_switch = SoundSwitch, saved_freq = SoundFreq;

  SoundSwitch = 0;
  // The hook returns true although no sound starts: switched off is not a failure.
  EXPECT_TRUE(hooks.sound.InitSound());
  EXPECT_FALSE(IsSoundEnabled());

  SoundSwitch = 1;
  SoundFreq = 2;
  EXPECT_EQ(GameSoundParams().rate, 11025u);
  EXPECT_TRUE(hooks.sound.InitSound());
  ASSERT_TRUE(IsSoundEnabled());
  EXPECT_EQ(SoundMixer()->DeviceRate(), 11025u);
  hooks.sound.SetMainVolume(50);  // 127 of 255
  // 50 x 255 / 100 is 127.5, cut to 127, which converts to -302.
  EXPECT_EQ(SoundMixer()->MasterVolume(), -302);
  hooks.sound.SetMainVolume(100);
  EXPECT_EQ(SoundMixer()->MasterVolume(), 0);
  hooks.sound.StopAllStreams();
  hooks.sound.ShutdownSound();
  EXPECT_FALSE(IsSoundEnabled());

  SoundSwitch = saved_switch;
  SoundFreq = saved_freq;
  plat::SetAudioDeviceFactory({});
}

}  // namespace
