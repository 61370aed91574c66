/*
 * Checks the software mixer with buffers of a few samples, so that each expected output can be
 * worked out by hand. A test creates a mixer, fills a buffer between Lock and Unlock, starts it
 * and pulls frames through Mix. No device or thread is involved: time passes for a buffer as
 * frames are pulled. The output is interleaved stereo, so a mono sample shows up twice in the
 * expected values.
 */
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using plat::AudioBuffer;
using plat::AudioFormat;
using plat::AudioMixer;

// A mono 16-bit buffer holding samples.
std::shared_ptr<AudioBuffer> MonoBuffer(AudioMixer& mixer, const std::vector<int16_t>& samples, uint32_t rate) {
  // The size is in bytes, two for each 16-bit sample.
  auto buffer = mixer.CreateBuffer(AudioFormat{1, rate, 16}, static_cast<uint32_t>(samples.size() * 2), nullptr);
  AudioBuffer::Regions r;
  EXPECT_EQ(buffer->Lock(0, buffer->Size(), r), plat::kAudioOk);
  // A lock of the whole buffer from offset 0 does not wrap, so the first region holds everything.
  std::memcpy(r.first, samples.data(), r.first_size);
  buffer->Unlock(r);
  return buffer;
}

// Returns two values per frame. Each call moves the playing buffers on, so two calls in a row give
// successive parts of the sound.
std::vector<int16_t> Mix(AudioMixer& mixer, uint32_t frames) {
  std::vector<int16_t> out(frames * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

// The unit is a hundredth of a decibel: -2000 is 20 dB down, a factor of 0.1. From -10000 down the
// gain is exactly 0, not the 0.00001 the formula would give.
TEST(AudioMixer, VolumeGainIsTenToTheVolumeOver2000) {
  EXPECT_EQ(plat::VolumeGain(-10000), 0.0f);
  EXPECT_EQ(plat::VolumeGain(-20000), 0.0f);
  EXPECT_EQ(plat::VolumeGain(0), 1.0f);
  EXPECT_NEAR(plat::VolumeGain(-2000), 0.1f, 1e-6);
  EXPECT_NEAR(plat::VolumeGain(-600), 0.5012f, 1e-4);
}

TEST(AudioMixer, LockWrapsIntoTwoRegionsAndUnlockWritesBoth) {
  auto mixer = AudioMixer::Create(44100);
  auto buffer = mixer->CreateBuffer(AudioFormat{2, 44100, 16}, 64, nullptr);
  AudioBuffer::Regions r;
  // 16 bytes from offset 56 pass the end of the 64-byte buffer: 8 go up to the end and 8 continue
  // at offset 0.
  ASSERT_EQ(buffer->Lock(56, 16, r), plat::kAudioOk);
  EXPECT_EQ(r.first_size, 8u);
  EXPECT_EQ(r.second_size, 8u);
  EXPECT_EQ(r.first[0], 0);  // the current contents: silence
  std::memset(r.first, 1, r.first_size);
  std::memset(r.second, 2, r.second_size);
  AudioBuffer::Regions again;
  // While one lock is open a second is refused, even for bytes outside the first.
  EXPECT_EQ(buffer->Lock(0, 4, again), plat::kAudioLocked);
  ASSERT_EQ(buffer->Unlock(r), plat::kAudioOk);

  // Reading the whole buffer back shows where the regions went: the second, filled with 2, at
  // bytes 0 to 7 and the first, filled with 1, from 56 on.
  ASSERT_EQ(buffer->Lock(0, 64, r), plat::kAudioOk);
  EXPECT_EQ(r.second, nullptr);
  EXPECT_EQ(r.first[0], 2);
  EXPECT_EQ(r.first[7], 2);
  EXPECT_EQ(r.first[8], 0);
  EXPECT_EQ(r.first[56], 1);
  buffer->Unlock(r);

  // An empty range, one longer than the buffer and one that starts at its end are all refused.
  EXPECT_EQ(buffer->Lock(0, 0, r), plat::kAudioInvalidParam);
  EXPECT_EQ(buffer->Lock(0, 65, r), plat::kAudioInvalidParam);
  EXPECT_EQ(buffer->Lock(64, 1, r), plat::kAudioInvalidParam);
}

// Each call breaks one rule: channels, bits, rate, empty size, and 66 bytes, which is 16 and a
// half frames of 4 bytes. The last call is valid and must also set the error back to kAudioOk.
TEST(AudioMixer, RefusesFormatsAndSizesOutOfRange) {
  auto mixer = AudioMixer::Create(44100);
  int32_t error = 0;
  EXPECT_EQ(mixer->CreateBuffer(AudioFormat{3, 44100, 16}, 64, &error), nullptr);
  EXPECT_EQ(error, plat::kAudioBadFormat);
  EXPECT_EQ(mixer->CreateBuffer(AudioFormat{2, 44100, 24}, 64, &error), nullptr);
  EXPECT_EQ(mixer->CreateBuffer(AudioFormat{2, 50, 16}, 64, &error), nullptr);
  EXPECT_EQ(mixer->CreateBuffer(AudioFormat{2, 44100, 16}, 0, &error), nullptr);
  EXPECT_EQ(error, plat::kAudioInvalidParam);
  EXPECT_EQ(mixer->CreateBuffer(AudioFormat{2, 44100, 16}, 66, &error), nullptr);  // not whole frames
  EXPECT_NE(mixer->CreateBuffer(AudioFormat{1, 8000, 8}, 4, &error), nullptr);
  EXPECT_EQ(error, plat::kAudioOk);
}

// Six frames from a four-frame buffer: the one-shot gives four and then silence, the loop goes on
// to frame 6 - 4 = 2.
TEST(AudioMixer, OneShotPlaysOnceThenStopsAndLoopWrapsTheCursor) {
  auto mixer = AudioMixer::Create(44100);
  auto once = MonoBuffer(*mixer, {1000, -2000, 3000, -4000}, 44100);
  once->Play(false);
  const std::vector<int16_t> out = Mix(*mixer, 6);
  EXPECT_EQ(out, (std::vector<int16_t>{1000, 1000, -2000, -2000, 3000, 3000, -4000, -4000, 0, 0, 0, 0}));
  EXPECT_FALSE(once->IsPlaying());

  // The finished one-shot starts again from its beginning; the cursor checked below would differ
  // otherwise.
  once->Play(true);
  Mix(*mixer, 6);
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_EQ(once->PlayCursor(), 2u * 2);  // 6 frames into a 4-frame loop
  once->Stop();
  EXPECT_EQ(Mix(*mixer, 2), std::vector<int16_t>(4, 0));
  EXPECT_EQ(once->PlayCursor(), 4u);  // a stopped buffer keeps its cursor
}

// At half the device rate each source frame lasts two output frames, and every second output lies
// midway: 0, 500, 1000, 1500. Four output frames thus use up two source frames.
TEST(AudioMixer, ResamplesLinearlyToTheDeviceRate) {
  auto mixer = AudioMixer::Create(44100);
  auto half_rate = MonoBuffer(*mixer, {0, 1000, 2000, 3000}, 22050);
  half_rate->Play(true);
  const std::vector<int16_t> out = Mix(*mixer, 4);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500}));
  EXPECT_EQ(half_rate->PlayCursor(), 2u * 2);
}

TEST(AudioMixer, VolumePanAndMasterScaleTheOutput) {
  auto mixer = AudioMixer::Create(44100);
  // All samples are equal and the buffer loops, so each one-frame Mix below shows the gain alone,
  // wherever the cursor is.
  auto buffer = MonoBuffer(*mixer, std::vector<int16_t>(8, 10000), 44100);
  buffer->Play(true);
  buffer->SetVolume(-2000);  // a tenth
  EXPECT_EQ(Mix(*mixer, 1), (std::vector<int16_t>{1000, 1000}));
  buffer->SetVolume(0);
  buffer->SetPan(plat::kPanLeft);  // the right channel is silent
  EXPECT_EQ(Mix(*mixer, 1), (std::vector<int16_t>{10000, 0}));
  buffer->SetPan(2000);  // the left channel at a tenth
  EXPECT_EQ(Mix(*mixer, 1), (std::vector<int16_t>{1000, 10000}));
  buffer->SetPan(0);
  mixer->SetMasterVolume(-10000);
  EXPECT_EQ(Mix(*mixer, 1), (std::vector<int16_t>{0, 0}));
  mixer->SetMasterVolume(-2000);
  // Either gain alone can silence the output: here the master is at a tenth and the buffer at
  // zero.
  buffer->SetVolume(-10000);
  EXPECT_EQ(Mix(*mixer, 1), (std::vector<int16_t>{0, 0}));
}

// In frame 0 both sides sum to at least 60000 and are clamped to 32767. In frame 1 the loud
// buffers cancel and the 8-bit one remains: 0x40 is 64 below the centre of 128, half of full
// scale, so -16384, and 0x80 is 0.
TEST(AudioMixer, SumsBuffersAndClampsEightBitSamplesAreCentred) {
  auto mixer = AudioMixer::Create(44100);
  auto loud1 = MonoBuffer(*mixer, {30000, 30000}, 44100);
  auto loud2 = MonoBuffer(*mixer, {30000, -30000}, 44100);
  auto byte = mixer->CreateBuffer(AudioFormat{2, 44100, 8}, 4, nullptr);
  AudioBuffer::Regions r;
  byte->Lock(0, 4, r);
  const uint8_t samples[] = {0x80, 0xC0, 0x40, 0x80};
  std::memcpy(r.first, samples, 4);
  byte->Unlock(r);
  loud1->Play(false);
  loud2->Play(false);
  byte->Play(false);
  EXPECT_EQ(Mix(*mixer, 2), (std::vector<int16_t>{32767, 32767, -16384, 0}));
}

// Losing a buffer silences it without stopping it: two frames of 2 bytes move the cursor to 4.
// Restore makes the buffer usable again but brings no samples back, so the owner has to fill it
// anew.
TEST(AudioMixer, LostBufferPlaysSilenceUntilRefilled) {
  auto mixer = AudioMixer::Create(44100);
  auto buffer = MonoBuffer(*mixer, {500, 500, 500, 500}, 44100);
  buffer->Play(true);
  mixer->LoseAllBuffers();
  EXPECT_TRUE(buffer->IsLost());
  EXPECT_EQ(Mix(*mixer, 2), std::vector<int16_t>(4, 0));
  EXPECT_EQ(buffer->PlayCursor(), 4u);  // the cursor kept moving
  buffer->Restore();
  EXPECT_FALSE(buffer->IsLost());
  EXPECT_EQ(Mix(*mixer, 1), std::vector<int16_t>(2, 0));  // contents are gone
}

}  // namespace
