// The PCM format record of effects and streams, field for field a wave
// format block, and its conversion to the mixer's format.
#pragma once
#include <cstdint>

#include "platform/audio_buffer.h"

constexpr uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
  uint16_t format_tag = 0;
  uint16_t channels = 0;
  uint32_t samples_per_sec = 0;
  uint32_t avg_bytes_per_sec = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
  uint16_t cb_size = 0;
};

// 16-bit PCM of the given channels and rate, as the Ogg source reports it.
WaveFormat Pcm16Format(uint16_t channels, uint32_t rate);

// True for PCM of 1 or 2 channels and 8 or 16 bits, which the mixer plays.
bool IsPlayablePcm(const WaveFormat& format);

inline plat::AudioFormat ToAudioFormat(const WaveFormat& format) {
  return plat::AudioFormat{format.channels, format.samples_per_sec, format.bits_per_sample};
}
