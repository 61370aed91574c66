// The manual audio device: a mixer at the primary rate, mixed on request.
#include "platform/headless/audio_manual_device.h"

namespace plat {

int32_t ManualAudioDevice::Open(const AudioFormat& primary) {
  const int32_t result = CheckPrimaryFormat(primary);
  if (result == kAudioOk) mixer_ = AudioMixer::Create(primary.rate);
  return result;
}

std::vector<int16_t> ManualAudioDevice::Mix(uint32_t frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
  if (mixer_) mixer_->Mix(out.data(), frames);
  return out;
}

}  // namespace plat
