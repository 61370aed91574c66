// A sound buffer of the software mixer: PCM bytes with a play cursor, looping
// or one-shot play, volume and pan in hundredths of a decibel, and locks.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class AudioMixer;

// PCM, 1 or 2 channels of 8-bit unsigned or 16-bit signed little-endian samples.
struct AudioFormat {
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  uint32_t BlockAlign() const { return channels * (bits / 8u); }
};

// Result codes of the audio layer (0 = success).
enum AudioResult : int32_t {
  kAudioOk = 0,
  kAudioInvalidParam = 0x57,
  kAudioBadFormat = 0x64,
  kAudioLocked = 0x0A,
  kAudioNoDriver = 0x78,  // no output device could be opened
};

constexpr int32_t kVolumeSilent = -10000;  // hundredths of a decibel
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;

// Linear gain of a volume in hundredths of a decibel: 10^(v/2000), exactly 0
// at -10000 and below, 1 at 0 and above.
float VolumeGain(int32_t hundredths_db);

class AudioBuffer {
 public:
  // The one or two parts of a lock; the second is empty unless the lock wraps
  // past the end of the buffer.
  struct Regions {
    uint8_t* first = nullptr;
    uint32_t first_size = 0;
    uint8_t* second = nullptr;
    uint32_t second_size = 0;
  };

  ~AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  const AudioFormat& Format() const { return format_; }
  uint32_t Size() const { return static_cast<uint32_t>(data_.size()); }

  // Locks bytes from offset, wrapping at the end. The regions hold the current
  // contents; what is written there reaches the buffer at Unlock. One lock at
  // a time; bytes must be 1..Size() and offset below Size().
  int32_t Lock(uint32_t offset, uint32_t bytes, Regions& out);
  int32_t Unlock(const Regions& regions);

  void Play(bool loop);
  void Stop();
  bool IsPlaying() const;
  // Byte offset of the next frame to be mixed.
  uint32_t PlayCursor() const;
  void SetCurrentPosition(uint32_t offset);
  void SetVolume(int32_t hundredths_db);
  int32_t Volume() const;
  void SetPan(int32_t hundredths_db);
  int32_t Pan() const;

  // A lost buffer plays silence and keeps its cursor moving until restored;
  // its contents are gone and must be written again.
  bool IsLost() const;
  void Restore();
  void MarkLost();

 private:
  friend class AudioMixer;
  AudioBuffer(std::shared_ptr<AudioMixer> mixer, const AudioFormat& format, uint32_t size);
  // Called with the mixer's mutex held.
  void MixInto(float* accum, uint32_t frames, uint32_t device_rate);
  void LoseContents();
  void UpdateGains();
  template <int kBits, int kChannels>
  void MixBlock(float* accum, uint32_t count, uint64_t step) const;

  std::shared_ptr<AudioMixer> mixer_;
  AudioFormat format_;
  std::vector<uint8_t> data_;
  uint32_t frame_count_ = 0;
  uint64_t position_ = 0;  // frames, 32.32 fixed point
  bool playing_ = false;
  bool looping_ = false;
  bool lost_ = false;
  int32_t volume_ = kVolumeFull;
  int32_t pan_ = 0;
  float gain_left_ = 1.0f;
  float gain_right_ = 1.0f;
  // The lock in progress: its bytes are staged so the mixer never reads
  // memory that the locker is writing.
  bool locked_ = false;
  uint32_t lock_offset_ = 0;
  std::vector<uint8_t> staging_;
};

}  // namespace plat
