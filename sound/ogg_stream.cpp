// The Ogg Vorbis source over libvorbisfile's callbacks.
#include "sound/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "app/settings.h"

// Feeds libvorbisfile from a DataReader through callbacks and hands out PCM of a length fixed when
// the source is opened. Open sets the format and the total, Prepare sizes the channel from them,
// and Read draws on ReadPcm, then pads with silence or rewinds as the channel's flags ask. Once
// exhausted is set, ReadPcm yields nothing until Rewind or another Open clears it.
struct OggStream::Decoder {
  OggVorbis_File file{};
  bool open = false;
  bool exhausted = false;  // the data ended or kept failing: silence until a rewind
  DataReader* reader = nullptr;
};

namespace {

size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
  // Guards the two divisions by size below.
  if (size == 0) return 0;
  auto* reader = static_cast<DataReader*>(source);
  // Limits the request to whole items that fit the reader's 32-bit count: for 4-byte items, at
  // most 1073741823 of them, or 4294967292 bytes.
  const size_t want = std::min<size_t>(count, std::numeric_limits<uint32_t>::max() / size) * size;
  return reader->Read(ptr, static_cast<uint32_t>(want)) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int origin) {
  // The library passes the C values 0, 1 and 2 for the origin, which SeekOrigin matches, and
  // expects 0 or -1 rather than a position.
  return static_cast<DataReader*>(source)->Seek(offset, origin) < 0 ? -1 : 0;
}

// ov_clear calls this, but the reader belongs to the stream, which closes it itself.
int CloseCallback(void*) { return 0; }

long TellCallback(void* source) { return static_cast<long>(static_cast<DataReader*>(source)->Tell()); }

const ov_callbacks kCallbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};

}  // namespace

uint32_t StreamSegmentBytes(uint32_t rate, uint32_t block_align, int32_t stream_size) {
  if (stream_size < 1 || block_align == 0) return 0;
  // At 44100 Hz, 4-byte frames and a stream_size of 1 this gives 22050, which the next line raises
  // to 22052 so that a segment never splits a frame.
  uint64_t segment = static_cast<uint64_t>(rate) * block_align * static_cast<uint64_t>(stream_size) / 8;
  segment = (segment + block_align - 1) / block_align * block_align;
  // Tests the whole buffer, not one segment, because Prepare stores the product in 32 bits.
  if (segment * kSegmentsPerBuffer > std::numeric_limits<uint32_t>::max()) return 0;
  return static_cast<uint32_t>(segment);
}

OggStream::OggStream(std::shared_ptr<DataReader> reader)
    : SoundStream(std::move(reader)), decoder_(std::make_unique<Decoder>()) {
  // A plain pointer for the callbacks; reader_ keeps the object alive.
  decoder_->reader = reader_.get();
}

OggStream::~OggStream() { Close(); }

bool OggStream::Open(const char* name) {
  Close();
  if (!reader_->Open(name)) return false;
  // When this fails the library has already cleared its own state, so only the reader is left to
  // close.
  if (ov_open_callbacks(decoder_->reader, &decoder_->file, nullptr, 0, kCallbacks) != 0) {
    reader_->Close();
    return false;
  }
  // Set before the checks below, so that their Close also frees the decoder.
  decoder_->open = true;
  decoder_->exhausted = false;
  const vorbis_info* info = ov_info(&decoder_->file, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 ||
      info->rate > std::numeric_limits<uint32_t>::max()) {
    Close();
    return false;
  }
  format_ = Pcm16Format(static_cast<uint16_t>(info->channels), static_cast<uint32_t>(info->rate));
  const ogg_int64_t samples = ov_pcm_total(&decoder_->file, -1);
  // A negative total means the length is unknown. For stereo, at 4 bytes a sample, the limit is
  // 1073741823 samples.
  if (samples < 0 || static_cast<uint64_t>(samples) * format_.block_align > std::numeric_limits<uint32_t>::max()) {
    Close();
    return false;
  }
  total_ = static_cast<uint32_t>(samples * format_.block_align);
  return true;
}

void OggStream::Close() {
  // Comes before the reader is closed, and only after a successful open, since the library's state
  // is otherwise not set up.
  if (decoder_->open) ov_clear(&decoder_->file);
  decoder_->open = false;
  reader_->Close();
}

bool OggStream::Prepare(StreamChannel& channel) {
  // Wipes the play and loop flags too, so Play sets them after this call.
  channel.flags = 0;
  channel.total = channel.remaining = TotalBytes();
  channel.segment = StreamSegmentBytes(format_.samples_per_sec, format_.block_align, StreamSize);
  channel.buffer_size = kSegmentsPerBuffer * channel.segment;
  return channel.segment != 0;
}

bool OggStream::Rewind(StreamChannel& channel) {
  SoundStream::Rewind(channel);
  if (decoder_->open) ov_pcm_seek(&decoder_->file, 0);
  decoder_->exhausted = false;
  return true;
}

uint32_t OggStream::ReadPcm(uint8_t* buffer, uint32_t n) {
  uint32_t got = 0;
  int errors = 0;
  while (got < n && decoder_->open && !decoder_->exhausted) {
    int link = 0;
    const int want = static_cast<int>(std::min<uint32_t>(n - got, std::numeric_limits<int>::max()));
    // Asks for little-endian, 2-byte, signed samples, which is what Pcm16Format describes. A call
    // may return far less than asked, hence the loop.
    const long r = ov_read(&decoder_->file, reinterpret_cast<char*>(buffer + got), want, 0, 2, 1, &link);
    if (r > 0) {
      got += static_cast<uint32_t>(r);
      errors = 0;
    } else if (r == 0 || ++errors >= kMaxDecodeErrors) {
      decoder_->exhausted = true;
    }
  }
  return got;
}

// Every read consumes exactly min(remaining, wanted) bytes of the source's
// length, decoded or, where the data falls short, silent; a looping source
// then rewinds and fills the rest of the same read from sample 0.
uint32_t OggStream::Read(StreamChannel& channel, uint8_t* buffer, uint32_t n) {
  uint32_t filled = 0;
  uint32_t decoded = 0;
  // Where a whole copy of the source begins in buffer, once one is known.
  uint32_t copy_start = channel.remaining == channel.total ? 0 : std::numeric_limits<uint32_t>::max();
  while (filled < n) {
    if (channel.flags & kStreamEnded) {
      // Without the test for a zero total, an empty looping source would go round forever without
      // filling a byte.
      if (!(channel.flags & kStreamLoop) || channel.total == 0) break;
      channel.remaining = channel.total;
      channel.flags &= ~kStreamEnded;
      Rewind(channel);
      // With a total of 1000 and n of 3500, the first 1000 bytes are decoded, two copies bring
      // filled to 3000, and the last 500 are decoded again from sample 0.
      if (copy_start != std::numeric_limits<uint32_t>::max() && filled - copy_start == channel.total) {
        // A source shorter than the read: repeat the copy just decoded.
        while (n - filled >= channel.total) {
          std::memcpy(buffer + filled, buffer + copy_start, channel.total);
          filled += channel.total;
        }
        // The source is already rewound with its full length remaining, so the next read starts at
        // sample 0.
        if (filled == n) break;
      }
      copy_start = filled;
    }
    const uint32_t take = std::min(channel.remaining, n - filled);
    const uint32_t got = ReadPcm(buffer + filled, take);
    // A decoder that falls short still uses up its share of the length, so the source ends or
    // loops on time.
    FillSilence(format_, buffer + filled + got, take - got);
    // Counts decoder output alone; silence and repeated copies are left out.
    decoded += got;
    filled += take;
    channel.remaining -= take;
    if (channel.remaining == 0) channel.flags |= kStreamEnded;
  }
  if (filled > 0) FillSilence(format_, buffer + filled, n - filled);
  return decoded;
}

std::shared_ptr<OggStream> NewOggStream(std::shared_ptr<DataReader> reader) {
  return std::make_shared<OggStream>(std::move(reader));
}
