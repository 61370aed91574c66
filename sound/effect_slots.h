// The 128 effect slots: RIFF WAVE images kept in memory with a static buffer
// each, refilled when lost; and the shell's small sound helpers.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class AudioBuffer;
}

constexpr int32_t kEffectSlotCount = 128;

struct EffectSlot {
  std::vector<uint8_t> image;  // a copy of the whole file
  uint32_t size = 0;
  std::shared_ptr<plat::AudioBuffer> buffer;
};

// Loads "SUBMIT.WAV" and "CANCEL.WAV" of SystemArchive into slots 0 and 1
// when sound is on; a missing member throws the archive's error record.
void PreloadSystemSe();
// Replaces the slot's image and buffer. A slot outside 0..127 is ignored.
void LoadEffect(int32_t slot, const uint8_t* data, uint32_t size);
// A static buffer holding the image's data chunk; null when the image does
// not parse, is not 8- or 16-bit PCM of 1 or 2 channels, or sound is off.
std::shared_ptr<plat::AudioBuffer> CreateEffectBuffer(const std::vector<uint8_t>& image);
bool FillEffectBuffer(plat::AudioBuffer& buffer, const uint8_t* data, uint32_t size);
void FreeEffect(int32_t slot);
void ClearEffectSlots();
// The slot's record (0..127), null outside that range.
const EffectSlot* GetEffectSlot(int32_t slot);
// The sound thread's pass: restores and refills lost buffers.
void ServiceEffects();

// Stops the 4 stream channels.
void StopAllStreams();
int32_t ConvertVolume(int32_t v);
