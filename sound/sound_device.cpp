// Sound start-up and shutdown, the sound lock and the service thread.
#include "sound/sound_device.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "base/exception_handle.h"
#include "platform/audio_device.h"
#include "platform/message_box.h"
#include "sound/effect_slots.h"
#include "sound/midi_player.h"
#include "sound/stream_channel_internal.h"

namespace {

// Keeps one shared sound state and moves it between silent and running. InitSound first shuts down
// what was open, then opens a device and, if that device asks for it, starts a thread that
// services effects and streams under the sound lock. ShutdownSound goes the other way and joins
// that thread before it takes the lock. Message boxes asked for under LockSound wait in a
// per-thread list until the outermost UnlockSound.
constexpr int kNiceHighest = -10;
constexpr int kNiceAboveNormal = -5;

struct SoundState {
  std::recursive_mutex lock;
  std::shared_ptr<plat::AudioDevice> device;
  bool enabled = false;
  bool midi_ready = false;
  std::unique_ptr<MidiPlayer> midi;
  std::thread thread;
  std::atomic<bool> stop{false};
  int nice_value = kNiceAboveNormal;
};

SoundState& State() {
  static SoundState state;
  return state;
}

// How deep this thread holds the lock through LockSound, and the boxes it
// asked for meanwhile.
thread_local int t_lock_depth = 0;
thread_local std::vector<plat::MessageBoxRequest> t_deferred_boxes;

// Raising a thread's priority needs rights a game rarely has: best effort.
void RaiseOwnPriority(int nice_value) {
  const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
  // On Linux a thread id here changes that thread alone, not the whole process.
  setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice_value);
}

void SoundThread(SoundState* state) {
  RaiseOwnPriority(state->nice_value);
  while (!state->stop.load(std::memory_order_acquire)) {
    {
      std::lock_guard<std::recursive_mutex> guard(state->lock);
      ServiceEffects();
      ServiceStreams();
    }
    // The guard's scope has ended, so other threads can take the lock during the pause.
    const timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

int32_t InitSound(const SoundParams& params) {
  // Must come before the guard below: it joins a thread that needs the same lock to finish its
  // pass.
  ShutdownSound();
  SoundState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  ClearEffectSlots();
  ClearStreamChannels();
  // An earlier shutdown leaves this true, and a new thread would end at once.
  s.stop.store(false);
  s.nice_value = params.raised_priority ? kNiceHighest : kNiceAboveNormal;
  s.enabled = false;
  s.midi_ready = false;
  s.midi.reset();

  std::shared_ptr<plat::AudioDevice> device = params.enabled ? plat::CreateAudioDevice() : nullptr;
  if (!device) return 0;

  const plat::AudioFormat primary{static_cast<uint16_t>(params.channels), params.rate,
                                  static_cast<uint16_t>(params.bits)};
  const int32_t result = device->Open(primary);
  if (result == plat::kAudioNoDriver) return 0;  // an output that does not open: silent too
  if (result != plat::kAudioOk) {
    MessageBoxF("DirectSound", "SetPrimaryFormat(%x)", static_cast<unsigned>(result));
    return result;
  }
  s.device = std::move(device);
  s.enabled = true;

  if (params.midi) {
    s.midi = std::make_unique<MidiPlayer>();
    s.midi_ready = s.midi->Init();
  }
  // The guard is still held, so the thread's first pass waits until this function returns.
  if (s.device->RunsServiceThread()) s.thread = std::thread(SoundThread, &s);
  return 0;
}

void ShutdownSound() {
  SoundState& s = State();
  if (!s.enabled) return;
  if (s.midi) {
    s.midi->StopAll();
    s.midi->Release();
    s.midi.reset();
  }
  s.stop.store(true, std::memory_order_release);
  // The caller must not hold the sound lock while the thread runs, or this join never ends.
  if (s.thread.joinable()) s.thread.join();

  std::lock_guard<std::recursive_mutex> guard(s.lock);
  // Closing a device frees its buffers with it.
  ClearStreamChannels();
  ClearEffectSlots();
  s.device->Close();
  s.device.reset();
  s.enabled = false;
  s.midi_ready = false;
}

void LockSound() {
  State().lock.lock();
  ++t_lock_depth;
}

void UnlockSound() {
  // Read before the unlock: with two nested locks the depth goes 2, 1, 0, and only the second call
  // shows boxes.
  const bool last = --t_lock_depth == 0;
  State().lock.unlock();
  if (!last) return;
  // Taken out first, so a box queued while these are shown cannot disturb the loop.
  std::vector<plat::MessageBoxRequest> boxes = std::move(t_deferred_boxes);
  t_deferred_boxes.clear();
  for (const plat::MessageBoxRequest& box : boxes) plat::ShowMessageBox(box);
}

void ShowBoxAfterSoundLock(std::string caption, std::string text) {
  plat::MessageBoxRequest box;
  box.caption = std::move(caption);
  box.text = std::move(text);
  if (t_lock_depth > 0) t_deferred_boxes.push_back(std::move(box));
  else plat::ShowMessageBox(box);
}

bool IsSoundEnabled() { return State().enabled; }
bool IsMidiReady() { return State().midi_ready; }

void SetMasterVolume(int32_t volume) {
  SoundState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  if (s.device) s.device->Mixer()->SetMasterVolume(volume);
}

int32_t VolumeToDirectSound(int32_t v) {
  if (v < 1) return -10000;
  if (v >= 255) return 0;
  // For example 128 gives 1000 x log10(0.502) = -299.3, so -299; 1 gives -2406, far above the
  // -10000 of 0.
  return static_cast<int32_t>(1000.0 * std::log10(v / 255.0));
}

plat::AudioMixer* SoundMixer() {
  SoundState& s = State();
  return s.device ? s.device->Mixer().get() : nullptr;
}
