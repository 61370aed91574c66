// The software mixer: buffer creation and the stereo 16-bit mix.
#include "platform/audio_mixer.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace plat {

// Creates sound buffers and mixes them to 16-bit stereo. Each buffer adds its samples to a shared
// float accumulator, which is then scaled by the master gain, clamped and rounded. One mutex
// guards the buffer list, the master volume and the mixing. The mixer must be owned by a
// shared_ptr, as it is here, because CreateBuffer hands one to each buffer.
std::shared_ptr<AudioMixer> AudioMixer::Create(uint32_t device_rate) {
  return std::shared_ptr<AudioMixer>(new AudioMixer(device_rate));
}

std::shared_ptr<AudioBuffer> AudioMixer::CreateBuffer(const AudioFormat& format, uint32_t size, int32_t* error) {
  const bool format_ok = (format.channels == 1 || format.channels == 2) && (format.bits == 8 || format.bits == 16) &&
                         format.rate >= kMinRate && format.rate <= kMaxRate;
  int32_t result = kAudioOk;
  if (!format_ok) {
    // Checked before the size, since BlockAlign would be 0 with no channels and the remainder
    // would divide by it.
    result = kAudioBadFormat;
  } else if (size < kMinSize || size > kMaxSize || size % format.BlockAlign() != 0) {
    result = kAudioInvalidParam;
  }
  if (error) *error = result;
  if (result != kAudioOk) return nullptr;
  std::shared_ptr<AudioBuffer> buffer(new AudioBuffer(shared_from_this(), format, size));
  std::lock_guard<std::mutex> lock(mutex_);
  // A plain pointer: the list does not keep the buffer alive, the caller's shared_ptr does.
  buffers_.push_back(buffer.get());
  return buffer;
}

void AudioMixer::Mix(int16_t* out, uint32_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  accum_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  for (AudioBuffer* b : buffers_) b->MixInto(accum_.data(), frames, device_rate_);
  // At full volume 0.5 becomes 16384; 1.0 becomes 32768 and is clamped to 32767.
  const float scale = master_gain_ * 32768.0f;
  // Eight samples at a time: the same clamp, and the conversion rounds to
  // nearest as lrint does.
  const __m128 scales = _mm_set1_ps(scale), low = _mm_set1_ps(-32768.0f), high = _mm_set1_ps(32767.0f);
  auto convert = [&](const float* p) {
    // Clamping comes before the conversion, which turns a value beyond int32 into the most
    // negative one.
    return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(p), scales), low), high));
  };
  size_t i = 0;
  for (; i + 8 <= accum_.size(); i += 8) {
    const __m128i pair = _mm_packs_epi32(convert(&accum_[i]), convert(&accum_[i + 4]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pair);
  }
  // The samples left over: 441 frames are 882 samples, so 880 go above and 2 here.
  for (; i < accum_.size(); ++i) {
    const float v = std::clamp(accum_[i] * scale, -32768.0f, 32767.0f);
    out[i] = static_cast<int16_t>(std::lrint(v));
  }
}

void AudioMixer::SetMasterVolume(int32_t hundredths_db) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_volume_ = std::clamp(hundredths_db, kVolumeSilent, kVolumeFull);
  master_gain_ = VolumeGain(master_volume_);
}

int32_t AudioMixer::MasterVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_volume_;
}

void AudioMixer::LoseAllBuffers() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (AudioBuffer* b : buffers_) b->LoseContents();
}

}  // namespace plat
