#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "sound/effect_slots.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "tests/support/sound_test_support.h"
#include "tools/fixtures/ogg_encoder.h"
#include "tools/fixtures/wave_writer.h"

namespace {

// The service thread refills while the main thread starts, changes, stops
// and queries streams and loads effects, and an output thread mixes, as the
// audio callback does; then sound shuts down with streams still playing.
TEST(SoundThread, RunsBesideTheMainThreadAndTheOutputAndShutsDownMidStream) {
  ScopedTempFolder folder;
  const std::string path = folder.Write(
      "tone.ogg", fixtures::EncodeOggVorbis(fixtures::TestSignal(2, 44100, 44100), 2, 44100));
  const std::vector<uint8_t> wave = fixtures::PcmWave(1, 22050, 16, std::vector<uint8_t>(400, 1));

  sound_test::ManualSound sound(44100, true);
  std::atomic<bool> mixing{true};
  std::thread output([&] {
    while (mixing.load()) {
      sound.Device().Mix(441);
      usleep(500);
    }
  });

  for (int round = 0; round < 40; ++round) {
    const int32_t channel = PlayStream(nullptr, path.c_str(), -1, round % 3 != 0, 4096, 0, 0);
    SetStreamVolume(channel, -100 * (round % 10));
    GetStreamState(round % 4);
    IsStreamPlaying(round % 4);
    SetMasterVolume(ConvertVolume(round * 6));
    LoadEffect(round % 8, wave.data(), static_cast<uint32_t>(wave.size()));
    usleep(3000);
    if (round % 2) StopStream(channel);
  }
  EXPECT_TRUE(IsSoundEnabled());
  ShutdownSound();
  EXPECT_FALSE(IsSoundEnabled());
  for (int32_t i = 0; i < kStreamChannelCount; ++i) EXPECT_EQ(GetStreamState(i), 0);

  mixing.store(false);
  output.join();
}

}  // namespace
