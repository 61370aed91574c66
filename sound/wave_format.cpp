// PCM format helpers.
#include "sound/wave_format.h"

WaveFormat Pcm16Format(uint16_t channels, uint32_t rate) {
  WaveFormat f;
  f.format_tag = kWaveFormatPcm;
  f.channels = channels;
  f.samples_per_sec = rate;
  f.bits_per_sample = 16;
  // A frame takes 2 bytes per channel: stereo at 44100 Hz gives a block of 4 and 4 * 44100 =
  // 176400 bytes a second.
  f.block_align = static_cast<uint16_t>(2 * channels);
  f.avg_bytes_per_sec = f.block_align * rate;
  return f;
}

bool IsPlayablePcm(const WaveFormat& format) {
  return format.format_tag == kWaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
         (format.bits_per_sample == 8 || format.bits_per_sample == 16);
}
