// Effect slots and their static buffers.
#include "sound/effect_slots.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "platform/audio_mixer.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "sound/wave_data.h"

namespace {

// Keeps a fixed array of effect slots, each holding a wave image and the mixer buffer filled from
// it. LoadEffect copies the image and builds the buffer; ServiceEffects refills a lost buffer from
// the copy, so the image must stay for as long as the buffer does. Functions that change slots
// take SoundLock, and LoadEffect calls FreeEffect while holding it, so the lock has to allow
// nesting on one thread.
std::array<EffectSlot, kEffectSlotCount> g_slots;

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kEffectSlotCount; }

}  // namespace

void PreloadSystemSe() {
  if (!IsSoundEnabled()) return;
  static const char* const kNames[] = {"SUBMIT.WAV", "CANCEL.WAV"};
  for (int32_t slot = 0; slot < 2; ++slot) {
    const std::vector<uint8_t> data = LoadMemberBytes(SystemArchive, kNames[slot]);
    LoadEffect(slot, data.data(), static_cast<uint32_t>(data.size()));
  }
}

// The data must not point into this slot's own image, which is emptied before the copy. If no
// buffer can be made, the slot keeps its image with a null buffer.
void LoadEffect(int32_t slot, const uint8_t* data, uint32_t size) {
  if (!ValidSlot(slot)) return;
  SoundLock lock;
  FreeEffect(slot);
  EffectSlot& s = g_slots[slot];
  s.image.assign(data, data + size);
  s.size = size;
  s.buffer = CreateEffectBuffer(s.image);
}

std::shared_ptr<plat::AudioBuffer> CreateEffectBuffer(const std::vector<uint8_t>& image) {
  WaveFormat format;
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  if (!ParseWave(image.data(), image.size(), &format, &data, &size)) return nullptr;
  if (!IsPlayablePcm(format)) {
    DebugPrint("Could not parse wave resource!\n");
    return nullptr;
  }
  plat::AudioMixer* mixer = SoundMixer();
  if (!mixer) return nullptr;
  const plat::AudioFormat audio = ToAudioFormat(format);
  // Drops a trailing partial frame: 1003 bytes of 4-byte frames become 1000.
  const uint32_t whole_frames = size / audio.BlockAlign() * audio.BlockAlign();
  std::shared_ptr<plat::AudioBuffer> buffer = mixer->CreateBuffer(audio, whole_frames, nullptr);
  if (buffer && !FillEffectBuffer(*buffer, data, whole_frames)) buffer.reset();
  return buffer;
}

bool FillEffectBuffer(plat::AudioBuffer& buffer, const uint8_t* data, uint32_t size) {
  plat::AudioBuffer::Regions regions;
  if (buffer.Lock(0, size, regions) != plat::kAudioOk) {
    DebugPrint("Could not fill sound buffer!\n");
    return false;
  }
  std::memcpy(regions.first, data, regions.first_size);
  // The locked range may come back in two pieces; the second continues where the first ended.
  if (regions.second) std::memcpy(regions.second, data + regions.first_size, regions.second_size);
  buffer.Unlock(regions);
  return true;
}

void FreeEffect(int32_t slot) {
  if (!ValidSlot(slot)) return;
  SoundLock lock;
  g_slots[slot] = EffectSlot{};
}

void ClearEffectSlots() {
  SoundLock lock;
  for (EffectSlot& s : g_slots) s = EffectSlot{};
}

// Null means a bad slot number; an empty slot still gives a pointer, with no buffer in it.
const EffectSlot* GetEffectSlot(int32_t slot) { return ValidSlot(slot) ? &g_slots[slot] : nullptr; }

void ServiceEffects() {
  SoundLock lock;
  for (EffectSlot& s : g_slots) {
    if (!s.buffer || !s.buffer->IsLost()) continue;
    s.buffer->Restore();
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    if (ParseWave(s.image.data(), s.image.size(), nullptr, &data, &size)) {
      // The wave data may be longer than the buffer, which was created with whole frames only.
      FillEffectBuffer(*s.buffer, data, std::min(size, s.buffer->Size()));
    }
  }
}

void StopAllStreams() {
  for (int32_t channel = 0; channel < kStreamChannelCount; ++channel) StopStream(channel);
}

int32_t ConvertVolume(int32_t v) { return VolumeToDirectSound(v); }
