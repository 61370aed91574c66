// Play, prefill and the refill events shared by every streamed source.
#include "sound/sound_stream.h"

#include <cstring>

#include "platform/audio_buffer.h"

// Plays a source through a ring of equal segments. Play scales the format, has the source prepare
// the channel, then creates, prefills and starts the buffer; OnEvent afterwards writes one segment
// at write_offset, or stops and releases the channel. The reader's position is saved in the
// channel after a fill and restored before the next.
void FillSilence(const WaveFormat& format, uint8_t* p, uint32_t n) {
  // 8-bit PCM is unsigned with its midpoint at 0x80; 16-bit samples are signed and rest at 0.
  std::memset(p, format.bits_per_sample == 8 ? 0x80 : 0, n);
}

bool SoundStream::Stop(StreamChannel& channel) {
  SilenceAndRelease(channel.index);
  return true;
}

bool SoundStream::Play(StreamChannel& channel, int32_t rate, int32_t volume, int32_t pan, bool loop) {
  channel.reader_position = reader_->Tell();
  channel.write_offset = 0;
  channel.played = 0;
  // Another speed is played by the buffer's rate, not by resampling here.
  channel.format = format_;
  const uint64_t factor = rate > 0 ? static_cast<uint64_t>(rate) : 0;
  // The rate is a factor with 12 fraction bits: 4096 is normal speed, and 8192 turns 44100 into
  // 88200. The product is taken in 64 bits before the shift.
  channel.format.samples_per_sec = static_cast<uint32_t>((format_.samples_per_sec * factor) >> 12);
  channel.format.avg_bytes_per_sec = static_cast<uint32_t>((format_.avg_bytes_per_sec * factor) >> 12);
  if (!Prepare(channel)) return false;
  // A looping source without data would never fill its buffer.
  if (loop && channel.total == 0) return false;
  channel.buffer = CreateChannelBuffer(channel.format, channel.buffer_size);
  if (!channel.buffer) return false;
  // Set after Prepare, which resets the flags.
  channel.flags |= kStreamPlaying;
  if (loop) channel.flags |= kStreamLoop;
  if (!Prefill(channel)) return false;
  channel.buffer->SetPan(pan);
  channel.buffer->SetVolume(volume);
  channel.buffer->SetCurrentPosition(0);
  channel.buffer->Play(true);
  return true;
}

bool SoundStream::Rewind(StreamChannel& channel) {
  // Resets the channel's count alone; moving the data back is left to the source's override.
  channel.played = 0;
  return true;
}

// A looping source continues from sample 0 inside the same read, so a short
// loop already fills the prefill with whole, gapless copies.
bool SoundStream::Prefill(StreamChannel& channel) {
  const uint32_t bytes = kPrefillSegments * channel.segment;
  plat::AudioBuffer::Regions regions;
  if (channel.buffer->Lock(0, bytes, regions) != plat::kAudioOk || regions.second) return false;
  Read(channel, regions.first, bytes);
  channel.write_offset = bytes;
  channel.played = 0;
  // The last byte of the first segment: 22051 for segments of 22052 bytes.
  channel.next_boundary = channel.segment - 1;
  channel.reader_position = reader_->Tell();
  channel.buffer->Unlock(regions);
  return true;
}

bool SoundStream::OnEvent(StreamChannel& channel, int32_t event) {
  const bool finished = (channel.flags & kStreamEnded) && !(channel.flags & kStreamLoop);
  // A stop request is honoured at whichever event comes next, while a finished source is released
  // only at the end event.
  if ((channel.flags & kStreamStop) || (event == kStreamEventEnd && finished)) {
    channel.buffer->Stop();
    SilenceAndRelease(channel.index);
    return true;
  }
  if (event == kStreamEventEnd) return true;

  plat::AudioBuffer::Regions regions;
  if (channel.buffer->Lock(channel.write_offset, channel.segment, regions) != plat::kAudioOk) return false;
  if (finished) {
    // Overwrites old sound that would be heard again when the ring comes round.
    FillSilence(channel.format, regions.first, regions.first_size);
  } else {
    reader_->Seek(channel.reader_position, kSeekSet);
    Read(channel, regions.first, regions.first_size);
    channel.reader_position = reader_->Tell();
  }
  channel.buffer->Unlock(regions);
  // With 8 segments of 22052 bytes, the last offset, 154364, wraps to 0. As the buffer holds whole
  // segments, a write never straddles its end.
  channel.write_offset = (channel.write_offset + channel.segment) % channel.buffer_size;
  return true;
}
