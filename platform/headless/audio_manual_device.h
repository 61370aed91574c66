// An audio device without output: tests mix by hand and, unless asked for a
// service thread, service the streams by hand, so every refill is deterministic.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio_device.h"

namespace plat {

class ManualAudioDevice : public AudioDevice {
 public:
  explicit ManualAudioDevice(bool service_thread = false) : service_thread_(service_thread) {}

  int32_t Open(const AudioFormat& primary) override;
  void Close() override {}
  bool RunsServiceThread() const override { return service_thread_; }

  // Mixes frames stereo frames, as the output would next play them.
  std::vector<int16_t> Mix(uint32_t frames);

 private:
  bool service_thread_;
};

}  // namespace plat
