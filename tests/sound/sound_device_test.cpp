/*
 * Checks starting and stopping sound, the volume conversion and the sound lock, against a device
 * driven by hand. The start tests set a device factory before InitSound, as that is when a device
 * is made, and clear it at the end so that it does not reach later tests. ExpectSilentGame is the
 * shared check for both ways of having no sound.
 */
#include "sound/sound_device.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

#include "platform/headless/audio_manual_device.h"
#include "platform/headless/scripted_message_box.h"
#include "sound/effect_slots.h"
#include "sound/stream_channel.h"
#include "tests/support/sound_test_support.h"

namespace {

// The expected values are 1000 x log10(v / 255) cut toward zero: 127 gives -302.7, so -302. Below
// 1 the result is the floor of -10000, and above 255 it stays 0.
TEST(VolumeToDirectSound, Table) {
  const struct {
    int32_t v, expected;
  } cases[] = {{-5, -10000}, {0, -10000}, {1, -2406}, {12, -1327}, {25, -1008}, {127, -302},
               {128, -299},  {254, -1},   {255, 0},   {300, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(VolumeToDirectSound(c.v), c.expected) << c.v;
    EXPECT_EQ(ConvertVolume(c.v), c.expected) << c.v;
  }
}

// Every call is a no-op with sound off, whether switched off or without a device.
void ExpectSilentGame() {
  EXPECT_FALSE(IsSoundEnabled());
  EXPECT_EQ(SoundMixer(), nullptr);
  EXPECT_EQ(PlayStream(nullptr, "/nonexistent.ogg", -1, true, 4096, 0, 0), -1);
  // With sound off this is 1 even for channel -1; with sound on, a free or invalid channel gives
  // 0.
  EXPECT_EQ(SetStreamVolume(0, 0), 1);
  EXPECT_EQ(SetStreamVolume(-1, 0), 1);
  EXPECT_EQ(GetStreamState(0), 0);
  EXPECT_FALSE(IsStreamPlaying(0));
  StopStream(0);
  StopAllStreams();
  SetMasterVolume(-500);
  ShutdownSound();
}

TEST(InitSound, SwitchedOffCreatesNothing) {
  bool asked = false;
  plat::SetAudioDeviceFactory([&] {
    asked = true;
    return std::make_shared<plat::ManualAudioDevice>();
  });
  SoundParams params;
  params.enabled = 0;
  EXPECT_EQ(InitSound(params), 0);
  EXPECT_FALSE(asked);
  ExpectSilentGame();
  plat::SetAudioDeviceFactory({});
}

TEST(InitSound, NoAudioDeviceIsASilentGame) {
  plat::SetAudioDeviceFactory({});
  SoundParams params;
  params.enabled = 1;
  EXPECT_EQ(InitSound(params), 0);
  ExpectSilentGame();
}

TEST(InitSound, RefusedFormatShowsTheBoxAndReturnsTheCode) {
  plat::ScriptedMessageBox boxes;
  plat::SetAudioDeviceFactory([] { return std::make_shared<plat::ManualAudioDevice>(); });
  SoundParams params;
  params.enabled = 1;
  params.channels = 6;
  // InitSound passes the device's refusal on, and sound stays off.
  EXPECT_EQ(InitSound(params), plat::kAudioBadFormat);
  EXPECT_FALSE(IsSoundEnabled());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "DirectSound");
  EXPECT_EQ(boxes.Boxes()[0].text, "SetPrimaryFormat(64)");
  plat::SetAudioDeviceFactory({});
}

TEST(InitSound, MidiWantedIsAPlayerThatCannotBeMade) {
  plat::SetAudioDeviceFactory([] { return std::make_shared<plat::ManualAudioDevice>(); });
  SoundParams params;
  params.enabled = 1;
  params.midi = 1;
  EXPECT_EQ(InitSound(params), 0);
  // The missing MIDI player neither fails InitSound nor turns sound off.
  EXPECT_TRUE(IsSoundEnabled());
  EXPECT_FALSE(IsMidiReady());
  ShutdownSound();
  EXPECT_FALSE(IsSoundEnabled());
  plat::SetAudioDeviceFactory({});
}

TEST(SetMasterVolume, ReachesTheMixer) {
  sound_test::ManualSound sound;
  ASSERT_NE(SoundMixer(), nullptr);
  SetMasterVolume(ConvertVolume(128));
  EXPECT_EQ(SoundMixer()->MasterVolume(), -299);
}

TEST(SoundLock, IsReentrant) {
  // On a thread of its own, so that a lock that is not reentrant fails the
  // test rather than hanging it.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  // Detached, since joining a stuck thread would hang as well; the copied shared_ptr keeps the
  // promise alive should the test return first.
  std::thread([done] {
    LockSound();
    {
      SoundLock again;
    }
    UnlockSound();
    done->set_value();
  }).detach();
  EXPECT_EQ(finished.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

}  // namespace
