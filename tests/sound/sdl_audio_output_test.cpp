#include "platform/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/audio_device.h"
#include "platform/headless/scripted_message_box.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "tests/support/sound_test_support.h"
#include "tools/fixtures/ogg_encoder.h"

namespace {

// The program's real path: SDL's dummy driver pulls the mix on its own thread
// while the service thread refills.
TEST(SdlAudioOutput, PlaysAStreamOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::sdl::InstallSdlAudioOutput();
  ScopedTempFolder folder;
  const std::string path =
      folder.Write("tone.ogg", fixtures::EncodeOggVorbis(fixtures::TestSignal(2, 22050, 2205), 2, 22050));
  SoundParams params;
  params.enabled = 1;
  params.rate = 22050;
  ASSERT_EQ(InitSound(params), 0);
  EXPECT_TRUE(IsSoundEnabled());
  ASSERT_EQ(SoundMixer()->DeviceRate(), 22050u);
  const int32_t channel = PlayStream(nullptr, path.c_str(), -1, false, 4096, 0, 0);
  EXPECT_EQ(channel, 0);
  // A tenth of a second of audio ends within a few seconds of real time.
  for (int i = 0; i < 300 && GetStreamState(channel) != 0; ++i) usleep(10000);
  EXPECT_EQ(GetStreamState(channel), 0);
  ShutdownSound();
  plat::SetAudioDeviceFactory({});
}

// A driver that starts but has no output to open, as on a machine without a
// sound card: the game runs silently, with no box.
TEST(SdlAudioOutput, AnOutputThatDoesNotOpenIsASilentGame) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/nonexistent/folder/out.raw", 1);
  plat::sdl::InstallSdlAudioOutput();
  plat::ScriptedMessageBox boxes;
  SoundParams params;
  params.enabled = 1;
  EXPECT_EQ(InitSound(params), 0);
  EXPECT_FALSE(IsSoundEnabled());
  EXPECT_EQ(PlayStream(nullptr, "/nonexistent.ogg", -1, false, 4096, 0, 0), -1);
  EXPECT_TRUE(boxes.Boxes().empty());
  ShutdownSound();
  plat::SetAudioDeviceFactory({});
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
