// The audio output device: it owns the mixer and feeds its output to the
// host. The program installs the SDL output; tests install a manual device.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio_mixer.h"

namespace plat {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts output in the primary format and creates the mixer at its rate;
  // kAudioOk, kAudioNoDriver when the machine has no output that opens, or
  // the reason the format was refused.
  virtual int32_t Open(const AudioFormat& primary) = 0;
  virtual void Close() = 0;
  // False for a device whose streams the caller services by hand.
  virtual bool RunsServiceThread() const { return true; }

  const std::shared_ptr<AudioMixer>& Mixer() const { return mixer_; }

 protected:
  // kAudioOk when the primary format is one the mixer can output.
  static int32_t CheckPrimaryFormat(const AudioFormat& primary);

  std::shared_ptr<AudioMixer> mixer_;
};

// Returns the device to use, or null when the machine has no audio output.
using AudioDeviceFactory = std::function<std::shared_ptr<AudioDevice>()>;
void SetAudioDeviceFactory(AudioDeviceFactory factory);

// The installed factory's device; null without a factory or a device.
std::shared_ptr<AudioDevice> CreateAudioDevice();

}  // namespace plat
