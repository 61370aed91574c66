// The block-wise mix gives the bytes of the per-sample mix it replaced, over
// random formats, rates, cursors, gains, lengths and loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/audio_mixer.h"

namespace {

using plat::AudioBuffer;
using plat::AudioFormat;
using plat::AudioMixer;

// One buffer as the per-sample mix saw it.
struct Voice {
  // Fixes the size of a frame and how SampleAt decodes it.
  AudioFormat format;
  std::vector<uint8_t> data;
  // Fixed point: the source frame is in the upper 32 bits and the fraction between frames in the
  // lower 32.
  uint64_t position = 0;
  bool playing = true, looping = false;
  // Volume and pan already multiplied together, one factor for each output channel.
  float gain_left = 1.0f, gain_right = 1.0f;

  uint32_t Frames() const { return static_cast<uint32_t>(data.size() / format.BlockAlign()); }
  // Returns a sample scaled to -1 up to just below 1. Eight-bit samples are unsigned around 128,
  // so 0 gives -1.0 and 192 gives 0.5; 16-bit ones are signed with the low byte first. A mono
  // buffer answers both channels from its single one.
  float SampleAt(uint32_t frame, int channel) const {
    const uint8_t* p = data.data() + static_cast<size_t>(frame) * format.BlockAlign();
    if (format.channels == 1) channel = 0;
    if (format.bits == 8) return (static_cast<int>(p[channel]) - 128) * (1.0f / 128.0f);
    const int16_t s = static_cast<int16_t>(p[channel * 2] | (p[channel * 2 + 1] << 8));
    return s * (1.0f / 32768.0f);
  }
  // Adds this voice to the interleaved stereo sums and moves its position on, so the next call
  // continues where this one ended.
  void MixInto(float* accum, uint32_t frames, uint32_t device_rate) {
    if (!playing) return;
    // Source frames per output frame in the same fixed point: 22050 into 44100 gives 0x80000000,
    // half a frame. The widening comes first, as a 32-bit rate would lose its bits in the shift.
    const uint64_t step = (static_cast<uint64_t>(format.rate) << 32) / device_rate;
    const uint64_t end = static_cast<uint64_t>(Frames()) << 32;
    // A silent voice skips the sums but still advances below, so its cursor and its end come at
    // the same time as for an audible one.
    const bool audible = gain_left > 0.0f || gain_right > 0.0f;
    for (uint32_t i = 0; i < frames; ++i) {
      if (audible) {
        const uint32_t frame = static_cast<uint32_t>(position >> 32);
        const float frac = static_cast<float>(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        uint32_t next = frame + 1;
        // The last frame has no successor: a loop blends into frame 0, a one-shot holds its last
        // sample. Without this the read would pass the end of the data.
        if (next == Frames()) next = looping ? 0 : frame;
        const float l0 = SampleAt(frame, 0), r0 = SampleAt(frame, 1);
        const float l = frac == 0.0f ? l0 : l0 + (SampleAt(next, 0) - l0) * frac;
        const float r = frac == 0.0f ? r0 : r0 + (SampleAt(next, 1) - r0) * frac;
        accum[2 * i] += l * gain_left;
        accum[2 * i + 1] += r * gain_right;
      }
      position += step;
      // A one-shot stops at its end and goes back to 0, and the rest of the output gets nothing
      // from it.
      if (position >= end) {
        if (!looping) {
          playing = false;
          position = 0;
          return;
        }
        // A remainder, not one subtraction, because a step can pass a short loop more than once:
        // 200000 into 22050 moves about 9 frames, and a buffer may have 4.
        position %= end;
      }
    }
  }
};

// Sums all voices as floats in their given order, then applies the master gain, clamps and rounds
// once. Clamping per voice would lose sums that come back into range.
std::vector<int16_t> ReferenceMix(std::vector<Voice>& voices, uint32_t frames, uint32_t device_rate, float master) {
  std::vector<float> accum(size_t(frames) * 2, 0.0f);
  for (Voice& v : voices) v.MixInto(accum.data(), frames, device_rate);
  std::vector<int16_t> out(accum.size());
  for (size_t i = 0; i < accum.size(); ++i) {
    out[i] = static_cast<int16_t>(std::lrint(std::clamp(accum[i] * master * 32768.0f, -32768.0f, 32767.0f)));
  }
  return out;
}

// Builds each random buffer twice, as a mixer buffer and as a Voice, then compares output, play
// state and cursor after every period. The seed is fixed, so a failing round can be repeated.
TEST(AudioMixBlocks, GiveThePerSampleMixsBytes) {
  std::mt19937 rng(17);
  const uint32_t device_rates[] = {44100, 22050, 48000};
  const uint32_t rates[] = {44100, 22050, 11025, 48000, 100, 200000, 44100, 44100};
  for (int round = 0; round < 60; ++round) {
    const uint32_t device_rate = device_rates[rng() % 3];
    auto mixer = AudioMixer::Create(device_rate);
    // Two rounds in three use full master volume; the others draw from 0 down to -2999.
    const int32_t master = rng() % 3 ? 0 : -int32_t(rng() % 3000);
    mixer->SetMasterVolume(master);
    std::vector<Voice> voices;
    std::vector<std::shared_ptr<AudioBuffer>> buffers;
    const int count = 1 + int(rng() % 6);
    for (int n = 0; n < count; ++n) {
      Voice v;
      v.format = AudioFormat{uint16_t(1 + rng() % 2), rates[rng() % 8], uint16_t(rng() % 2 ? 16 : 8)};
      // Three draws in four give 4 to 3003 frames and the rest 4 to 8, so loops shorter than one
      // step occur as well.
      const uint32_t frames = 4 + rng() % (rng() % 4 ? 3000 : 5);  // the smallest buffer is 4 bytes
      v.data.resize(size_t(frames) * v.format.BlockAlign());
      for (uint8_t& b : v.data) b = uint8_t(rng());
      auto buffer = mixer->CreateBuffer(v.format, uint32_t(v.data.size()), nullptr);
      ASSERT_NE(buffer, nullptr);
      AudioBuffer::Regions r;
      ASSERT_EQ(buffer->Lock(0, buffer->Size(), r), plat::kAudioOk);
      std::memcpy(r.first, v.data.data(), r.first_size);
      buffer->Unlock(r);
      const uint32_t start = rng() % frames;
      // The buffer takes its cursor in bytes, the Voice takes whole frames in the upper half of
      // its position.
      buffer->SetCurrentPosition(start * v.format.BlockAlign());
      v.position = uint64_t(start) << 32;
      const int32_t volume = rng() % 3 ? 0 : -int32_t(rng() % 10001), pan = int32_t(rng() % 20001) - 10000;
      buffer->SetVolume(volume);
      buffer->SetPan(rng() % 2 ? 0 : pan);
      const float gain = plat::VolumeGain(volume);
      // Read back from the buffer, because the call above may have set 0 and not the drawn pan. A
      // positive pan lowers the left side and a negative one the right.
      const int32_t p = buffer->Pan();
      v.gain_left = gain * plat::VolumeGain(p > 0 ? -p : 0);
      v.gain_right = gain * plat::VolumeGain(p < 0 ? p : 0);
      v.looping = rng() % 2;
      buffer->Play(v.looping);
      voices.push_back(std::move(v));
      buffers.push_back(buffer);
    }
    // Nothing is reset between periods, so positions, fractions and ended one-shots carry over.
    for (int period = 0; period < 4; ++period) {
      const uint32_t frames = 1 + rng() % 1500;
      std::vector<int16_t> out(size_t(frames) * 2);
      mixer->Mix(out.data(), frames);
      // The reference mix moves the voices on, so it must run exactly once per Mix and with the
      // same frame count.
      ASSERT_EQ(out, ReferenceMix(voices, frames, device_rate, plat::VolumeGain(master)))
          << "round " << round << " period " << period;
      for (size_t n = 0; n < voices.size(); ++n) {
        ASSERT_EQ(buffers[n]->IsPlaying(), voices[n].playing);
        // The cursor is the whole source frame in bytes; the fraction does not show.
        ASSERT_EQ(buffers[n]->PlayCursor(), uint32_t(voices[n].position >> 32) * voices[n].format.BlockAlign());
      }
    }
  }
}

}  // namespace
