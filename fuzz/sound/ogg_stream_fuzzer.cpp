// Arbitrary bytes streamed through a channel as Ogg Vorbis: opened, played
// once or looping on the manual device, mixed and serviced for a bounded
// number of passes, then stopped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/ogg_stream.h"
#include "sound/stream_channel_internal.h"
#include "sound_fuzz_support.h"
#include "vorbisfile_leak_suppression.h"

namespace {

class MemoryReader : public DataReader {
 public:
  explicit MemoryReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool Open(const char*) override {
    position_ = 0;
    return true;
  }
  void Close() override {}
  uint32_t Read(void* buffer, uint32_t n) override {
    const size_t count = position_ < bytes_.size() ? std::min<size_t>(n, bytes_.size() - position_) : 0;
    if (count) std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<uint32_t>(count);
  }
  int64_t Seek(int64_t offset, int origin) override {
    const int64_t base = origin == kSeekSet ? 0 : origin == kSeekCurrent ? static_cast<int64_t>(position_)
                                                                          : static_cast<int64_t>(bytes_.size());
    if (origin < kSeekSet || origin > kSeekEnd || base + offset < 0) return -1;
    position_ = static_cast<size_t>(base + offset);
    return static_cast<int64_t>(position_);
  }
  uint32_t Tell() const override { return static_cast<uint32_t>(position_); }
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::shared_ptr<plat::ManualAudioDevice> device = StartFuzzSound();
  if (size < 1) return 0;
  const bool loop = data[0] & 1;
  auto source = NewOggStream(std::make_shared<MemoryReader>(std::vector<uint8_t>(data + 1, data + size)));
  if (!source->Open("fuzz")) return 0;
  const int32_t channel = StartStream(-1, source, 4096, 0, 0, loop);
  // 40 passes of 0.1 s at 44100 Hz: past a whole buffer of any stream the
  // device plays, and bounded whatever the data claims.
  for (int pass = 0; pass < 40 && GetStreamState(channel) != 0; ++pass) {
    device->Mix(4410);
    ServiceStreams();
  }
  StopStream(channel);
  return 0;
}
