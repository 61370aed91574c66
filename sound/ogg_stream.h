// The Ogg Vorbis source: decodes 16-bit PCM through libvorbisfile over a
// data reader, pads the end with silence and loops without a gap.
#pragma once
#include <cstdint>
#include <memory>

#include "sound/sound_stream.h"

class OggStream : public SoundStream {
 public:
  explicit OggStream(std::shared_ptr<DataReader> reader);
  ~OggStream() override;

  // Fails for data that is not Ogg Vorbis, more than 2 channels, or a length
  // that is unknown or does not fit 32 bits of PCM bytes.
  bool Open(const char* name) override;
  void Close();
  bool Rewind(StreamChannel& channel) override;
  uint32_t Read(StreamChannel& channel, uint8_t* buffer, uint32_t n) override;
  uint32_t TotalBytes() const override { return total_; }
  bool Prepare(StreamChannel& channel) override;

  // ov_read failures in a row after which the data counts as ended.
  static constexpr int kMaxDecodeErrors = 64;

 private:
  struct Decoder;
  // Decodes up to n bytes; fewer once the data has ended or keeps failing.
  uint32_t ReadPcm(uint8_t* buffer, uint32_t n);

  uint32_t total_ = 0;
  std::unique_ptr<Decoder> decoder_;
};

std::shared_ptr<OggStream> NewOggStream(std::shared_ptr<DataReader> reader);

// Segment bytes for a source: rate x block alignment x stream_size / 8,
// rounded up to the alignment; 0 when stream_size is below 1 or the buffer
// of 8 segments would not fit 32 bits.
uint32_t StreamSegmentBytes(uint32_t rate, uint32_t block_align, int32_t stream_size);
