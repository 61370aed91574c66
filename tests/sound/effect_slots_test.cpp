/*
 * Checks the numbered slots that hold sound effects, each pairing the wave image it was given with
 * a playable buffer. Loading replaces what the slot held, an image that cannot be played is kept
 * without a buffer, and a lost buffer is filled again by the service call. The last test covers
 * the preloading of the system sounds from an archive, with sound on and off.
 */
#include "sound/effect_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "platform/audio_buffer.h"
#include "platform/audio_mixer.h"
#include "platform/debug_out.h"
#include "sound/sound_device.h"
#include "tests/support/sound_test_support.h"
#include "tools/fixtures/wave_writer.h"

namespace {

// Eight bytes: four 16-bit samples, or two stereo frames.
const std::vector<uint8_t> kPcm = {0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x40, 0x00};

// Locks from offset 0 over the full size, so the first region is the whole buffer, and copies it
// before the unlock.
std::vector<uint8_t> BufferBytes(plat::AudioBuffer& buffer) {
  plat::AudioBuffer::Regions r;
  EXPECT_EQ(buffer.Lock(0, buffer.Size(), r), plat::kAudioOk);
  std::vector<uint8_t> bytes(r.first, r.first + r.first_size);
  buffer.Unlock(r);
  return bytes;
}

TEST(EffectSlots, LoadEffectKeepsTheImageAndFillsABuffer) {
  sound_test::ManualSound sound;
  const std::vector<uint8_t> wave = fixtures::PcmWave(2, 22050, 16, kPcm);
  LoadEffect(5, wave.data(), static_cast<uint32_t>(wave.size()));
  const EffectSlot* slot = GetEffectSlot(5);
  EXPECT_EQ(slot->image, wave);
  EXPECT_EQ(slot->size, wave.size());
  ASSERT_NE(slot->buffer, nullptr);
  EXPECT_EQ(slot->buffer->Format().rate, 22050u);
  EXPECT_EQ(BufferBytes(*slot->buffer), kPcm);

  // An occupied slot gives up its old image and buffer.
  const std::weak_ptr<plat::AudioBuffer> old = slot->buffer;
  const std::vector<uint8_t> mono = fixtures::PcmWave(1, 8000, 8, {1, 2, 3, 4, 5});
  LoadEffect(5, mono.data(), static_cast<uint32_t>(mono.size()));
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(slot->image, mono);
  ASSERT_NE(slot->buffer, nullptr);
  // Five 8-bit mono samples take five bytes.
  EXPECT_EQ(slot->buffer->Size(), 5u);

  FreeEffect(5);
  EXPECT_TRUE(slot->image.empty());
  EXPECT_EQ(slot->buffer, nullptr);
  // Slot 128 is out of range: the load does nothing and the lookup gives null.
  LoadEffect(128, wave.data(), static_cast<uint32_t>(wave.size()));  // ignored
  EXPECT_EQ(GetEffectSlot(128), nullptr);
}

TEST(EffectSlots, UnplayableImagesKeepTheImageWithoutABuffer) {
  sound_test::ManualSound sound;
  std::string debug;
  plat::SetDebugSink([&](std::string_view s) { debug += s; });
  const std::vector<std::vector<uint8_t>> images = {
      fixtures::RiffWave({{"fmt ", fixtures::FormatBody(2, 2, 22050, 4), {}}, {"data", kPcm, {}}}),  // ADPCM
      fixtures::RiffWave({{"fmt ", fixtures::FormatBody(1, 2, 22050, 24), {}}, {"data", kPcm, {}}}),
      fixtures::RiffWave({{"fmt ", fixtures::FormatBody(1, 2, 22050, 16, 14), {}}, {"data", kPcm, {}}}),
      fixtures::RiffWave({{"fmt ", fixtures::FormatBody(1, 2, 22050, 16), {}}, {"data", kPcm, 4000}}),
  };
  // All the images go into slot 0 in turn, so each load also replaces the one before. Clearing the
  // text first shows that each failure writes the message exactly once.
  for (const auto& image : images) {
    debug.clear();
    LoadEffect(0, image.data(), static_cast<uint32_t>(image.size()));
    EXPECT_EQ(GetEffectSlot(0)->image, image);
    EXPECT_EQ(GetEffectSlot(0)->buffer, nullptr);
    EXPECT_EQ(debug, "Could not parse wave resource!\n");
  }
  // The sink refers to a local string, so it must be removed before the test returns.
  plat::SetDebugSink({});
}

TEST(EffectSlots, ServiceRefillsLostBuffers) {
  sound_test::ManualSound sound;
  const std::vector<uint8_t> wave = fixtures::PcmWave(2, 22050, 16, kPcm);
  LoadEffect(1, wave.data(), static_cast<uint32_t>(wave.size()));
  // The reference is taken before the loss and used after the refill, so the samples must return
  // to the same buffer object, with no second LoadEffect.
  plat::AudioBuffer& buffer = *GetEffectSlot(1)->buffer;
  SoundMixer()->LoseAllBuffers();
  EXPECT_NE(BufferBytes(buffer), kPcm);
  ServiceEffects();
  EXPECT_FALSE(buffer.IsLost());
  EXPECT_EQ(BufferBytes(buffer), kPcm);
}

TEST(PreloadSystemSe, LoadsBothSystemSoundsIntoSlotsZeroAndOne) {
  ScopedTempFolder folder;
  const std::vector<uint8_t> submit = fixtures::PcmWave(1, 22050, 16, kPcm);
  const std::vector<uint8_t> cancel = fixtures::PcmWave(2, 44100, 16, kPcm);
  folder.Write("submit.wav", submit);
  SystemArchive = OpenArchiveFolder(folder.Path().c_str());
  {
    sound_test::ManualSound sound;
    EXPECT_THROW(PreloadSystemSe(), ExceptionHandle);  // "CANCEL.WAV" is missing
    // The archive was opened before this file existed, so a folder archive must look for its
    // members when asked, not list them at opening. The name is also found in another case.
    folder.Write("Cancel.wav", cancel);
    PreloadSystemSe();
    EXPECT_EQ(GetEffectSlot(0)->image, submit);
    EXPECT_EQ(GetEffectSlot(1)->image, cancel);
    EXPECT_NE(GetEffectSlot(1)->buffer, nullptr);
  }
  // With default parameters sound is off, and preloading then leaves the slot empty instead of
  // loading the image.
  SoundParams off;
  InitSound(off);
  PreloadSystemSe();
  EXPECT_TRUE(GetEffectSlot(0)->image.empty());
  CloseArchive(SystemArchive);
  // The global would otherwise still point at the closed archive.
  SystemArchive = nullptr;
}

}  // namespace
