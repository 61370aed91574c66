// Sound buffers of the software mixer: cursor, locks, volume and the
// resampling mix of one buffer.
#include "platform/audio_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio_mixer.h"

namespace plat {

float VolumeGain(int32_t hundredths_db) {
  if (hundredths_db <= kVolumeSilent) return 0.0f;
  if (hundredths_db >= kVolumeFull) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredths_db / 2000.0));
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, const AudioFormat& format, uint32_t size)
    : mixer_(std::move(mixer)), format_(format), data_(size, format.bits == 8 ? 0x80 : 0) {
  frame_count_ = size / format_.BlockAlign();
}

AudioBuffer::~AudioBuffer() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  auto& list = mixer_->buffers_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int32_t AudioBuffer::Lock(uint32_t offset, uint32_t bytes, Regions& out) {
  out = Regions{};
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  const uint32_t size = Size();
  if (bytes == 0 || bytes > size || offset >= size) return kAudioInvalidParam;
  if (locked_) return kAudioLocked;
  locked_ = true;
  lock_offset_ = offset;
  staging_.resize(bytes);
  const uint32_t first = std::min(bytes, size - offset);
  std::memcpy(staging_.data(), data_.data() + offset, first);
  std::memcpy(staging_.data() + first, data_.data(), bytes - first);
  out.first = staging_.data();
  out.first_size = first;
  if (first < bytes) {
    out.second = staging_.data() + first;
    out.second_size = bytes - first;
  }
  return kAudioOk;
}

int32_t AudioBuffer::Unlock(const Regions& regions) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  if (!locked_ || regions.first != staging_.data()) return kAudioInvalidParam;
  locked_ = false;
  const uint32_t bytes = static_cast<uint32_t>(staging_.size());
  const uint32_t first = std::min(bytes, Size() - lock_offset_);
  std::memcpy(data_.data() + lock_offset_, staging_.data(), first);
  std::memcpy(data_.data(), staging_.data() + first, bytes - first);
  return kAudioOk;
}

void AudioBuffer::Play(bool loop) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  playing_ = true;
  looping_ = loop;
}

void AudioBuffer::Stop() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  playing_ = false;
}

bool AudioBuffer::IsPlaying() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return playing_;
}

uint32_t AudioBuffer::PlayCursor() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return static_cast<uint32_t>(position_ >> 32) * format_.BlockAlign();
}

void AudioBuffer::SetCurrentPosition(uint32_t offset) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  const uint32_t frame = offset / format_.BlockAlign();
  position_ = static_cast<uint64_t>(frame < frame_count_ ? frame : 0) << 32;
}

void AudioBuffer::SetVolume(int32_t hundredths_db) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  volume_ = std::clamp(hundredths_db, kVolumeSilent, kVolumeFull);
  UpdateGains();
}

int32_t AudioBuffer::Volume() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return volume_;
}

void AudioBuffer::SetPan(int32_t hundredths_db) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  pan_ = std::clamp(hundredths_db, kPanLeft, kPanRight);
  UpdateGains();
}

int32_t AudioBuffer::Pan() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return pan_;
}

bool AudioBuffer::IsLost() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return lost_;
}

void AudioBuffer::Restore() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  lost_ = false;
}

void AudioBuffer::MarkLost() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  LoseContents();
}

void AudioBuffer::LoseContents() {
  lost_ = true;
  std::fill(data_.begin(), data_.end(), format_.bits == 8 ? 0x80 : 0);
}

// A positive pan attenuates the left channel, a negative one the right.
void AudioBuffer::UpdateGains() {
  const float gain = VolumeGain(volume_);
  gain_left_ = gain * VolumeGain(pan_ > 0 ? -pan_ : 0);
  gain_right_ = gain * VolumeGain(pan_ < 0 ? pan_ : 0);
}

float AudioBuffer::SampleAt(uint32_t frame, int channel) const {
  const uint8_t* p = data_.data() + static_cast<size_t>(frame) * format_.BlockAlign();
  if (format_.channels == 1) channel = 0;
  if (format_.bits == 8) return (static_cast<int>(p[channel]) - 128) * (1.0f / 128.0f);
  const int16_t s = static_cast<int16_t>(p[channel * 2] | (p[channel * 2 + 1] << 8));
  return s * (1.0f / 32768.0f);
}

void AudioBuffer::MixInto(float* accum, uint32_t frames, uint32_t device_rate) {
  if (!playing_ || frame_count_ == 0) return;
  const uint64_t step = (static_cast<uint64_t>(format_.rate) << 32) / device_rate;
  const uint64_t end = static_cast<uint64_t>(frame_count_) << 32;
  const bool audible = !lost_ && (gain_left_ > 0.0f || gain_right_ > 0.0f);
  for (uint32_t i = 0; i < frames; ++i) {
    if (audible) {
      const uint32_t frame = static_cast<uint32_t>(position_ >> 32);
      const float frac = static_cast<float>(position_ & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
      uint32_t next = frame + 1;
      if (next == frame_count_) next = looping_ ? 0 : frame;
      const float l0 = SampleAt(frame, 0), r0 = SampleAt(frame, 1);
      const float l = frac == 0.0f ? l0 : l0 + (SampleAt(next, 0) - l0) * frac;
      const float r = frac == 0.0f ? r0 : r0 + (SampleAt(next, 1) - r0) * frac;
      accum[2 * i] += l * gain_left_;
      accum[2 * i + 1] += r * gain_right_;
    }
    position_ += step;
    if (position_ >= end) {
      if (!looping_) {
        playing_ = false;
        position_ = 0;
        return;
      }
      position_ %= end;
    }
  }
}

}  // namespace plat
