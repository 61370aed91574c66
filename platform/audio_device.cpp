// The audio device factory and the primary-format check.
#include "platform/audio_device.h"

#include <mutex>

namespace plat {
namespace {
// Holds one process-wide device factory behind a mutex and checks a primary format against the
// mixer's limits.
std::mutex g_mutex;
AudioDeviceFactory g_factory;
}  // namespace

int32_t AudioDevice::CheckPrimaryFormat(const AudioFormat& primary) {
  const bool ok = (primary.channels == 1 || primary.channels == 2) && (primary.bits == 8 || primary.bits == 16) &&
                  primary.rate >= AudioMixer::kMinRate && primary.rate <= AudioMixer::kMaxRate;
  return ok ? kAudioOk : kAudioBadFormat;
}

void SetAudioDeviceFactory(AudioDeviceFactory factory) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_factory = std::move(factory);
}

std::shared_ptr<AudioDevice> CreateAudioDevice() {
  AudioDeviceFactory factory;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Copied so that the factory runs with the mutex released; a factory that calls
    // SetAudioDeviceFactory would otherwise deadlock.
    factory = g_factory;
  }
  return factory ? factory() : nullptr;
}

}  // namespace plat
