// Shared helpers of the sound tests: sound started on a manual device, files
// written for a test, direct decodes to compare with, and playing a channel
// to its end by hand.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/audio_manual_device.h"
#include "tests/support/scoped_temp_folder.h"

namespace sound_test {

// Starts sound on a manual device of the given rate (no service thread
// unless asked) and shuts it down again.
class ManualSound {
 public:
  explicit ManualSound(uint32_t rate = 44100, bool service_thread = false, int32_t stream_size = 1);
  ~ManualSound();
  plat::ManualAudioDevice& Device() { return *device_; }

 private:
  std::shared_ptr<plat::ManualAudioDevice> device_;
  int32_t saved_stream_size_;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);

// The whole file decoded with ov_read, as little-endian 16-bit PCM bytes.
std::vector<uint8_t> DecodeOgg(const std::vector<uint8_t>& file);

// Mixes chunk frames and services the streams, again and again until the
// channel is free or max_frames were mixed; the mixed output as bytes.
std::vector<uint8_t> PlayByHand(plat::ManualAudioDevice& device, int32_t channel, uint32_t max_frames,
                                uint32_t chunk = 441);

// Stereo 16-bit output bytes of mono or stereo PCM bytes (mono is doubled).
std::vector<uint8_t> AsStereo(const std::vector<uint8_t>& pcm, int channels);

}  // namespace sound_test
