// Sound buffers of the software mixer: cursor, locks, volume and the
// resampling mix of one buffer.
#include "platform/audio_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio_mixer.h"

namespace plat {

// Plays one sound buffer into an accumulator of interleaved left and right floats. MixInto moves
// position_, a frame number with 32 fraction bits, by the ratio of buffer rate to device rate, and
// MixBlock adds the weighted samples. The public controls change the same state under the mixer's
// mutex, while MixInto takes no lock itself. Lock hands out a staging copy and Unlock writes it
// back, so mixing goes on with the old data in between.
float VolumeGain(int32_t hundredths_db) {
  if (hundredths_db <= kVolumeSilent) return 0.0f;
  if (hundredths_db >= kVolumeFull) return 1.0f;
  // Dividing hundredths of a decibel by 2000 gives the exponent of an amplitude ratio: -600 gives
  // 10^-0.3, about 0.5.
  return static_cast<float>(std::pow(10.0, hundredths_db / 2000.0));
}

// 8-bit samples are unsigned around 128, so their silence is 0x80, not 0.
AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, const AudioFormat& format, uint32_t size)
    : mixer_(std::move(mixer)), format_(format), data_(size, format.bits == 8 ? 0x80 : 0) {
  // A partial frame at the end is never played: 10 bytes of 4-byte frames count as 2.
  frame_count_ = size / format_.BlockAlign();
}

AudioBuffer::~AudioBuffer() {
  // The mixer's list holds plain pointers, so the buffer leaves it under the mutex before its
  // members are destroyed.
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  auto& list = mixer_->buffers_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int32_t AudioBuffer::Lock(uint32_t offset, uint32_t bytes, Regions& out) {
  out = Regions{};
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  const uint32_t size = Size();
  // These limits let the range wrap past the end at most once: size 100, offset 80 and 50 bytes
  // give regions of 20 and 30.
  if (bytes == 0 || bytes > size || offset >= size) return kAudioInvalidParam;
  if (locked_) return kAudioLocked;
  locked_ = true;
  lock_offset_ = offset;
  staging_.resize(bytes);
  const uint32_t first = std::min(bytes, size - offset);
  // The staging area starts with the current contents, so bytes the caller leaves alone come back
  // unchanged.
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
  // Only the pointer handed out by Lock is accepted. The whole locked range is then written back,
  // whatever sizes the regions carry.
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
  // The position is left alone, so a stopped buffer resumes where it was; one that played to its
  // end was rewound by MixInto.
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
  // The offset rounds down to a whole frame, and one at or past the last whole frame's end rewinds
  // to the start.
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
  // Only the flag is cleared: the data stays silent until it is written again.
  lost_ = false;
}

void AudioBuffer::MarkLost() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  LoseContents();
}

// The caller must hold the mutex, as MarkLost does.
void AudioBuffer::LoseContents() {
  lost_ = true;
  std::fill(data_.begin(), data_.end(), format_.bits == 8 ? 0x80 : 0);
}

// A positive pan attenuates the left channel, a negative one the right.
void AudioBuffer::UpdateGains() {
  const float gain = VolumeGain(volume_);
  // A pan of 600 passes -600 for the left, halving it, and 0 for the right, which keeps its gain.
  gain_left_ = gain * VolumeGain(pan_ > 0 ? -pan_ : 0);
  gain_right_ = gain * VolumeGain(pan_ < 0 ? pan_ : 0);
}

namespace {

// One sample of a format as a float in [-1, 1).
template <int kBits, int kChannels>
inline float SampleOf(const uint8_t* data, uint32_t frame, int channel) {
  const uint8_t* p = data + static_cast<size_t>(frame) * kChannels * (kBits / 8);
  // Mono gives its one sample to both sides.
  if constexpr (kChannels == 1) channel = 0;
  if constexpr (kBits == 8) {
    return (static_cast<int>(p[channel]) - 128) * (1.0f / 128.0f);
  } else {
    // The bytes are joined low byte first, so neither alignment nor the byte order of the machine
    // matters.
    const int16_t s = static_cast<int16_t>(p[channel * 2] | (p[channel * 2 + 1] << 8));
    return s * (1.0f / 32768.0f);
  }
}

// The frames mixed from position on before it reaches end, at most limit.
uint32_t FramesBeforeEnd(uint64_t position, uint64_t end, uint64_t step, uint32_t limit) {
  // Rounds up to count each position below end: from 0 to 10 in steps of 3 there are four, 0, 3, 6
  // and 9. The position must be below end and the step above zero.
  const uint64_t n = (end - position + step - 1) / step;
  return n < limit ? static_cast<uint32_t>(n) : limit;
}

}  // namespace

// A block of frames that stays before the end of the buffer: the sample pair
// around each position, linearly weighted, or the sample alone on a frame.
template <int kBits, int kChannels>
void AudioBuffer::MixBlock(float* accum, uint32_t count, uint64_t step) const {
  const uint8_t* data = data_.data();
  const float gl = gain_left_, gr = gain_right_;
  uint64_t position = position_;
  if (step == uint64_t{1} << 32 && (position & 0xFFFFFFFFu) == 0) {
    // The device rate: every position falls on a frame.
    const uint32_t first = static_cast<uint32_t>(position >> 32);
    for (uint32_t i = 0; i < count; ++i) {
      accum[2 * i] += SampleOf<kBits, kChannels>(data, first + i, 0) * gl;
      accum[2 * i + 1] += SampleOf<kBits, kChannels>(data, first + i, 1) * gr;
    }
    return;
  }
  for (uint32_t i = 0; i < count; ++i, position += step) {
    const uint32_t frame = static_cast<uint32_t>(position >> 32);
    const float frac = static_cast<float>(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    uint32_t next = frame + 1;
    // After the last frame a looping buffer blends into frame 0; otherwise the last sample is
    // held, so nothing past the data is read.
    if (next == frame_count_) next = looping_ ? 0 : frame;
    const float l0 = SampleOf<kBits, kChannels>(data, frame, 0), r0 = SampleOf<kBits, kChannels>(data, frame, 1);
    const float l = frac == 0.0f ? l0 : l0 + (SampleOf<kBits, kChannels>(data, next, 0) - l0) * frac;
    const float r = frac == 0.0f ? r0 : r0 + (SampleOf<kBits, kChannels>(data, next, 1) - r0) * frac;
    accum[2 * i] += l * gl;
    accum[2 * i + 1] += r * gr;
  }
}

void AudioBuffer::MixInto(float* accum, uint32_t frames, uint32_t device_rate) {
  if (!playing_ || frame_count_ == 0) return;
  // 22050 on a 44100 device gives half a frame, 0x80000000.
  const uint64_t step = (static_cast<uint64_t>(format_.rate) << 32) / device_rate;
  const uint64_t end = static_cast<uint64_t>(frame_count_) << 32;
  // A silent or lost buffer skips the mixing but still advances, so its cursor and its end keep
  // their timing.
  const bool audible = !lost_ && (gain_left_ > 0.0f || gain_right_ > 0.0f);
  // The format is chosen once per call, so the sample loops need no test for it.
  auto block = format_.bits == 8 ? (format_.channels == 1 ? &AudioBuffer::MixBlock<8, 1> : &AudioBuffer::MixBlock<8, 2>)
                                 : (format_.channels == 1 ? &AudioBuffer::MixBlock<16, 1> : &AudioBuffer::MixBlock<16, 2>);
  for (uint32_t done = 0; done < frames;) {
    const uint32_t count = FramesBeforeEnd(position_, end, step, frames - done);
    if (audible) (this->*block)(accum + 2 * static_cast<size_t>(done), count, step);
    done += count;
    position_ += count * step;
    if (position_ >= end) {
      if (!looping_) {
        playing_ = false;
        position_ = 0;
        return;
      }
      // The part past the end carries over, so the loop keeps its timing: 10.5 in a 10-frame
      // buffer becomes 0.5. The remainder also covers a step longer than the buffer.
      position_ %= end;
    }
  }
}

}  // namespace plat
