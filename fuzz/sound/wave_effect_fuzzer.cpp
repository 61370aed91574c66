// Any bytes loaded as a WAV into an effect slot, the way the game loads its
// effects: played once or looping on the manual device, mixed, lost and
// restored by the service pass, then freed. The first byte picks the slot
// (some outside 0..127) and the play mode; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio_buffer.h"
#include "sound/effect_slots.h"
#include "sound_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::shared_ptr<plat::ManualAudioDevice> device = StartFuzzSound();
  if (size < 1) return 0;
  const int32_t slot = static_cast<int32_t>(data[0] >> 1) - 2;  // -2..125
  const bool loop = data[0] & 1;
  LoadEffect(slot, data + 1, static_cast<uint32_t>(size - 1));
  const EffectSlot* record = GetEffectSlot(slot);
  if (record && record->buffer) {
    record->buffer->SetVolume(-600);
    record->buffer->Play(loop);
    device->Mix(4410);
    record->buffer->MarkLost();
    ServiceEffects();
    device->Mix(4410);
  }
  FreeEffect(slot);
  return 0;
}
