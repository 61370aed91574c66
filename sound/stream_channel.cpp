// The stream channels: starting, stopping and querying them, and the service
// pass that refills each channel's buffer behind its play cursor.
#include "sound/stream_channel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/audio_mixer.h"
#include "sound/ogg_stream.h"
#include "sound/sound_device.h"
#include "sound/sound_stream.h"
#include "sound/stream_channel_internal.h"

namespace {

std::array<StreamChannel, kStreamChannelCount> g_channels;

bool ValidChannel(int32_t channel) { return channel >= 0 && channel < kStreamChannelCount; }

// The segment that ends at next_boundary is the one being played; the cursor
// has passed it once it lies a whole segment or more beyond that segment's
// start, measured forward around the buffer. Counting this way keeps the
// refills in phase even when a pass comes late.
bool SegmentPassed(const StreamChannel& ch, uint32_t cursor) {
  // Takes next_boundary back one segment to get the start, adding size first so the unsigned
  // subtraction stays above zero. With 1000-byte segments in an 8000-byte buffer, a boundary of
  // 7999 gives start 7000; a cursor at 200 has wrapped, yet its distance is (200 + 8000 - 7000) %
  // 8000 = 1200, so the segment counts as passed.
  const uint32_t size = ch.buffer_size;
  const uint32_t segment_start = (ch.next_boundary + 1 + size - ch.segment) % size;
  const uint32_t distance = (cursor + size - segment_start) % size;
  return distance >= ch.segment;
}

}  // namespace

int32_t PlayStream(Archive* archive, const char* name, int32_t channel, bool loop, int32_t rate, int32_t volume,
                   int32_t pan) {
  // StartStream takes the sound lock again further down, so the lock has to admit the thread that
  // already holds it.
  SoundLock lock;
  return StartOggStream(archive, name, channel, loop, rate, volume, pan);
}

int32_t StartOggStream(Archive* archive, const char* name, int32_t channel, bool loop, int32_t rate, int32_t volume,
                       int32_t pan) {
  if (!IsSoundEnabled()) return -1;
  std::shared_ptr<DataReader> reader = archive ? NewArchiveReader(archive) : NewFileReader();
  if (!reader) return -1;
  std::shared_ptr<SoundStream> source = NewOggStream(std::move(reader));
  // The source is opened before a channel is looked at, so a missing or unreadable name leaves
  // every channel as it was.
  if (!source->Open(name)) return -1;
  return StartStream(channel, source, rate, volume, pan, loop);
}

int32_t StartStream(int32_t channel, const std::shared_ptr<SoundStream>& source, int32_t rate, int32_t volume,
                    int32_t pan, bool loop) {
  SoundLock lock;
  if (channel == -1) channel = FindFreeStream();
  // When no channel is free, the search above returns -1, and this range check turns it into the
  // failure result.
  if (!ValidChannel(channel) || !source) return -1;
  StreamChannel& ch = g_channels[channel];
  // A busy channel is refused, not taken over; the caller has to stop it first.
  if (ch.buffer) return -1;
  ch.fill_callback = &StreamCallback;
  ch.owner = source;
  // Play gets the record with callback and owner already in place. If it fails after making a
  // buffer, that buffer must go too, since a buffer left behind would mark the channel busy.
  if (!source->Play(ch, rate, volume, pan, loop)) {
    if (ch.buffer) ch.buffer->Stop();
    ch.buffer.reset();
    ch.owner.reset();
    ch.flags = 0;
    return -1;
  }
  return channel;
}

void StopStream(int32_t channel) {
  SoundLock lock;
  if (!ValidChannel(channel)) return;
  StreamChannel& ch = g_channels[channel];
  if (!ch.buffer || !(ch.flags & kStreamPlaying)) return;
  // The flag only asks for the stop. The pass run right below does the release, under the same
  // lock, and serves the other channels on the way.
  ch.flags |= kStreamStop;
  ServiceStreams();
}

bool IsStreamPlaying(int32_t channel) {
  SoundLock lock;
  if (!ValidChannel(channel)) return false;
  const StreamChannel& ch = g_channels[channel];
  return ch.buffer && (ch.flags & kStreamPlaying);
}

int32_t GetStreamState(int32_t channel) {
  SoundLock lock;
  if (!ValidChannel(channel)) return 0;
  const StreamChannel& ch = g_channels[channel];
  return ch.buffer ? static_cast<int32_t>(ch.flags & kStreamPlaying) : 0;
}

int32_t SetStreamVolume(int32_t channel, int32_t volume) {
  if (!IsSoundEnabled()) return 1;
  if (!ValidChannel(channel)) return 0;
  SoundLock lock;
  StreamChannel& ch = g_channels[channel];
  if (!ch.buffer) return 0;
  ch.buffer->SetVolume(volume);
  return 1;
}

// The answer holds only while the caller keeps the sound lock, which is why StartStream takes the
// lock before it searches and claims.
int32_t FindFreeStream() {
  SoundLock lock;
  for (int32_t i = 0; i < kStreamChannelCount; ++i) {
    if (!g_channels[i].buffer) return i;
  }
  return -1;
}

// The pointer leads into the shared table and no lock is taken here, so the caller must hold the
// sound lock while using it.
StreamChannel* GetStreamChannel(int32_t i) { return ValidChannel(i) ? &g_channels[i] : nullptr; }

// Takes no lock itself; the caller holds it. Index, callback and counters keep their old values,
// as a null buffer alone marks the channel free. Dropping owner may destroy the source.
void ReleaseStream(int32_t channel) {
  if (!ValidChannel(channel)) return;
  StreamChannel& ch = g_channels[channel];
  if (ch.buffer) ch.buffer->Stop();
  ch.buffer.reset();
  ch.owner.reset();
  ch.flags = 0;
}

std::shared_ptr<plat::AudioBuffer> CreateStreamBuffer(const WaveFormat& format, uint32_t size) {
  plat::AudioMixer* mixer = SoundMixer();
  // Stays as the reported code when there is no mixer or the format is refused, because
  // CreateBuffer is then not called.
  int32_t error = plat::kAudioInvalidParam;
  std::shared_ptr<plat::AudioBuffer> buffer;
  if (mixer && IsPlayablePcm(format)) buffer = mixer->CreateBuffer(ToAudioFormat(format), size, &error);
  if (!buffer) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "CreateStreamBuffer(%X)\r\n  wFormatTag=%4X\r\n  nChannels=%d\r\n  nSamplesPerSec=%d\r\n"
                  "  nAvgBytesPerSec=%d\r\n  nBlockAlign=%d\r\n  wBitsPerSample=%d\r\n  cbSize=%d\r\n",
                  static_cast<unsigned>(error), format.format_tag, format.channels,
                  static_cast<int>(format.samples_per_sec), static_cast<int>(format.avg_bytes_per_sec),
                  format.block_align, format.bits_per_sample, format.cb_size);
    ShowBoxAfterSoundLock("DirectSound", text);
  }
  return buffer;
}

std::shared_ptr<plat::AudioBuffer> CreateChannelBuffer(const WaveFormat& format, uint32_t size) {
  return CreateStreamBuffer(format, size);
}

bool StreamCallback(StreamChannel& channel, int32_t event) {
  SoundLock lock;
  // The event may free the channel and with it the owner: keep it alive.
  std::shared_ptr<SoundStream> owner = channel.owner;
  if (!owner) return false;
  return owner->OnEvent(channel, event);
}

void SilenceAndRelease(int32_t channel) {
  if (!ValidChannel(channel)) return;
  StreamChannel& ch = g_channels[channel];
  if (ch.buffer) {
    plat::AudioBuffer::Regions regions;
    // Four segments, but no more than the buffer holds: 1000-byte segments in an 8000-byte buffer
    // give 4000 bytes. If the lock fails, the silencing is skipped and the channel is still
    // released.
    const uint32_t bytes = std::min(kPrefillSegments * ch.segment, ch.buffer->Size());
    if (ch.buffer->Lock(0, bytes, regions) == plat::kAudioOk) {
      std::memset(regions.first, 0, regions.first_size);
      ch.buffer->Unlock(regions);
    }
  }
  ReleaseStream(channel);
}

void ServiceStreams() {
  SoundLock lock;
  for (StreamChannel& ch : g_channels) {
    if (!ch.buffer) continue;
    if (ch.buffer->IsLost()) ch.buffer->Restore();
    // Tested before the refill, so a channel asked to stop gets no further data from its source.
    if (ch.flags & kStreamStop) {
      ch.buffer->Stop();
      ReleaseStream(ch.index);
      continue;
    }
    // At most one segment is handled per pass. With 1000-byte segments, boundary 999 and a cursor
    // at 3500, three passes each move the boundary on by one segment until it reaches 3999.
    if (SegmentPassed(ch, ch.buffer->PlayCursor())) {
      ch.played += ch.segment;
      ch.fill_callback(ch, kStreamEventSegment);
      // The callback may have released the channel, in which case its record must not be advanced.
      if (!ch.buffer) continue;
      ch.next_boundary = (ch.next_boundary + ch.segment) % ch.buffer_size;
    }
    // played grows in whole segments, so a source of 2500 bytes with 1000-byte segments ends once
    // played reaches 3000.
    if ((ch.flags & kStreamEnded) && !(ch.flags & kStreamLoop) && ch.played >= ch.total) {
      ch.fill_callback(ch, kStreamEventEnd);
    }
  }
}

void ClearStreamChannels() {
  SoundLock lock;
  for (int32_t i = 0; i < kStreamChannelCount; ++i) {
    // Released first so that a buffer still playing is stopped before its record is overwritten.
    ReleaseStream(i);
    g_channels[i] = StreamChannel{};
    // The fresh record has index 0, and the service pass releases by index: without this, stopping
    // channel 2 would release channel 0.
    g_channels[i].index = i;
  }
}
