// SDL audio output: a device whose callback pulls the mixer's stereo 16-bit
// mix at the primary rate.
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <memory>

#include "platform/audio_device.h"

namespace plat::sdl {
namespace {

class SdlAudioOutput : public AudioDevice {
 public:
  ~SdlAudioOutput() override {
    Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int32_t Open(const AudioFormat& primary) override {
    const int32_t checked = CheckPrimaryFormat(primary);
    if (checked != kAudioOk) return checked;
    mixer_ = AudioMixer::Create(primary.rate);
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(primary.rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = primary.rate >= 44100 ? 1024 : 512;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = mixer_.get();
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      // SDL converts any format itself, so a refused open means no usable output.
      mixer_.reset();
      return kAudioNoDriver;
    }
    SDL_PauseAudioDevice(device_, 0);
    return kAudioOk;
  }

  void Close() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
  }

 private:
  static void Callback(void* userdata, Uint8* stream, int len) {
    static_cast<AudioMixer*>(userdata)->Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / 4);
  }

  SDL_AudioDeviceID device_ = 0;
};

std::shared_ptr<AudioDevice> CreateSdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  return std::make_shared<SdlAudioOutput>();
}

}  // namespace

void InstallSdlAudioOutput() { SetAudioDeviceFactory(&CreateSdlAudioOutput); }

}  // namespace plat::sdl
