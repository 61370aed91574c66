// The streamed source: the play, prefill and refill logic shared by every
// source; a concrete source opens, prepares, reads and rewinds.
#pragma once
#include <cstdint>
#include <memory>

#include "sound/data_reader.h"
#include "sound/stream_channel_internal.h"
#include "sound/wave_format.h"

class SoundStream {
 public:
  virtual ~SoundStream() = default;

  virtual bool Open(const char* name) = 0;
  // Silences and frees the channel.
  virtual bool Stop(StreamChannel& channel);
  virtual bool Play(StreamChannel& channel, int32_t rate, int32_t volume, int32_t pan, bool loop);
  virtual bool Rewind(StreamChannel& channel);
  // Fills n bytes of PCM; returns the bytes decoded (the rest is silence).
  virtual uint32_t Read(StreamChannel& channel, uint8_t* buffer, uint32_t n) = 0;
  const WaveFormat& GetFormat() const { return format_; }
  virtual uint32_t TotalBytes() const = 0;
  DataReader* GetReader() const { return reader_.get(); }
  virtual bool OnEvent(StreamChannel& channel, int32_t event);
  // Sets total, remaining, flags, segment and buffer size.
  virtual bool Prepare(StreamChannel& channel) = 0;
  virtual bool Prefill(StreamChannel& channel);

 protected:
  explicit SoundStream(std::shared_ptr<DataReader> reader) : reader_(std::move(reader)) {}

  WaveFormat format_;
  std::shared_ptr<DataReader> reader_;
};

// Fills n bytes with the silence of format.
void FillSilence(const WaveFormat& format, uint8_t* p, uint32_t n);
