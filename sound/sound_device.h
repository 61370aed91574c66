// The sound device: start-up and shutdown, the re-entrant sound lock, the
// master volume and the service thread that refills the streams every 10 ms.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace plat {
class AudioMixer;
}

// The start-up block of InitSound, fields in their fixed order.
struct SoundParams {
  int32_t enabled = 0;
  uint32_t rate = 44100;
  uint32_t channels = 2;  // 16-bit value in a 32-bit field
  uint32_t bits = 16;     // 16-bit value in a 32-bit field
  uint32_t coop_level = 2;
  int32_t raised_priority = 0;
  int32_t midi = 0;
};

// 0 on success, also when sound stays off (switched off or no audio device:
// a silent game); else the code of the refused format, after a message box.
// The device plays whichever window has the focus.
int32_t InitSound(const SoundParams& params);
// Stops the service thread, frees every stream and effect buffer and closes
// the device; nothing when sound is off.
void ShutdownSound();

void LockSound();
void UnlockSound();
// Shows a message box once this thread has let go of the sound lock (at once
// when it holds none): a box waits for the player, and the sound thread must
// never wait on it.
void ShowBoxAfterSoundLock(std::string caption, std::string text);
// Holds the sound lock for a scope.
class SoundLock {
 public:
  SoundLock() { LockSound(); }
  ~SoundLock() { UnlockSound(); }
  SoundLock(const SoundLock&) = delete;
  SoundLock& operator=(const SoundLock&) = delete;
};

bool IsSoundEnabled();
// True when a MIDI player was wanted and could be made; there is no MIDI
// player, so always false.
bool IsMidiReady();

// Volume of the whole output in hundredths of a decibel.
void SetMasterVolume(int32_t volume);

// 0..255 to hundredths of a decibel: -10000 below 1, 0 from 255,
// else 1000 x log10(v / 255) truncated toward zero.
int32_t VolumeToDirectSound(int32_t v);

// The mixer of the open device; null while sound is off.
plat::AudioMixer* SoundMixer();
