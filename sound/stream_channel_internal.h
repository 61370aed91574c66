// The stream channels' records and the pieces the streamed sources and the
// sound device use: each channel plays one source through a looping buffer
// of 8 segments that the service pass refills behind the play cursor.
#pragma once
#include <cstdint>
#include <memory>

#include "sound/stream_channel.h"
#include "sound/wave_format.h"

namespace plat {
class AudioBuffer;
}
class SoundStream;

constexpr uint32_t kSegmentsPerBuffer = 8;
constexpr uint32_t kPrefillSegments = 4;

enum StreamFlags : uint32_t {
  kStreamPlaying = 1,
  kStreamEnded = 2,
  kStreamLoop = 4,
  kStreamStop = 8,
};

enum StreamEvent : int32_t {
  kStreamEventSegment = 0,  // a segment has been played
  kStreamEventEnd = 1,
};

struct StreamChannel;
using StreamFillCallback = bool (*)(StreamChannel& channel, int32_t event);

// Touched only under the sound lock. A channel is free exactly when it has
// no buffer.
struct StreamChannel {
  int32_t index = 0;
  uint32_t total = 0;            // PCM bytes of the whole source
  uint32_t reader_position = 0;  // where the next refill reads from
  uint32_t remaining = 0;        // PCM bytes the source has not delivered yet
  uint32_t write_offset = 0;     // buffer offset of the next segment to fill
  uint32_t next_boundary = 0;    // last byte of the segment being played
  uint32_t played = 0;           // bytes played, in whole segments
  uint32_t segment = 0;
  uint32_t buffer_size = 0;
  uint32_t flags = 0;
  WaveFormat format;
  std::shared_ptr<plat::AudioBuffer> buffer;
  StreamFillCallback fill_callback = nullptr;
  std::shared_ptr<SoundStream> owner;
};

// PlayStream for a caller that holds the sound lock.
int32_t StartOggStream(Archive* archive, const char* name, int32_t channel, bool loop, int32_t rate, int32_t volume,
                       int32_t pan);
// Plays source on channel (-1: any free one); -1 when busy or failing, the
// channel then free again and the source untouched.
int32_t StartStream(int32_t channel, const std::shared_ptr<SoundStream>& source, int32_t rate, int32_t volume,
                    int32_t pan, bool loop);
int32_t FindFreeStream();
// The record of channel i (0..3), null outside that range.
StreamChannel* GetStreamChannel(int32_t i);
void ReleaseStream(int32_t channel);
// A buffer for a stream; null when it cannot be made, with a message box
// shown once the caller lets go of the sound lock.
std::shared_ptr<plat::AudioBuffer> CreateStreamBuffer(const WaveFormat& format, uint32_t size);
std::shared_ptr<plat::AudioBuffer> CreateChannelBuffer(const WaveFormat& format, uint32_t size);
bool StreamCallback(StreamChannel& channel, int32_t event);
// Silences the first 4 segments and releases the channel.
void SilenceAndRelease(int32_t channel);
// Frees and numbers the 4 channels.
void ClearStreamChannels();
