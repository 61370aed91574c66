// The software mixer: every playing buffer resampled to the device rate,
// scaled by its volume, pan and the master volume, summed to stereo 16-bit.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_buffer.h"

namespace plat {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static std::shared_ptr<AudioMixer> Create(uint32_t device_rate);

  uint32_t DeviceRate() const { return device_rate_; }

  // A new stopped buffer of size bytes, filled with silence; null with the
  // reason in error when the format or the size is out of range.
  std::shared_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t size, int32_t* error);

  // Mixes frames stereo frames (2 x frames samples) into out.
  void Mix(int16_t* out, uint32_t frames);

  void SetMasterVolume(int32_t hundredths_db);
  int32_t MasterVolume() const;

  // Marks every buffer lost (a device reset in tests).
  void LoseAllBuffers();

  // Limits of a buffer.
  static constexpr uint32_t kMinRate = 100;
  static constexpr uint32_t kMaxRate = 200000;
  static constexpr uint32_t kMinSize = 4;
  static constexpr uint32_t kMaxSize = 0x0FFFFFFF;

 private:
  friend class AudioBuffer;
  explicit AudioMixer(uint32_t device_rate) : device_rate_(device_rate) {}

  const uint32_t device_rate_;
  mutable std::mutex mutex_;
  std::vector<AudioBuffer*> buffers_;
  int32_t master_volume_ = kVolumeFull;
  float master_gain_ = 1.0f;
  std::vector<float> accum_;
};

}  // namespace plat
