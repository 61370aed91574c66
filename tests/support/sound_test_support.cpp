// Helpers of the sound tests.
#include "tests/support/sound_test_support.h"

#include <stdlib.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/settings.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"

namespace sound_test {

// Runs sound on a device that tests drive by hand, and produces the byte strings they compare. A
// ManualSound sets the global StreamSize and the device factory before InitSound and takes them
// back after ShutdownSound; it clears the factory rather than restoring an earlier one, so two of
// them must not overlap. PlayByHand mixes the output in steps, while DecodeOgg and AsStereo turn a
// file into stereo bytes to hold against it.
ManualSound::ManualSound(uint32_t rate, bool service_thread, int32_t stream_size)
    : device_(std::make_shared<plat::ManualAudioDevice>(service_thread)), saved_stream_size_(StreamSize) {
  StreamSize = stream_size;
  auto device = device_;
  plat::SetAudioDeviceFactory([device] { return device; });
  SoundParams params;
  params.enabled = 1;
  params.rate = rate;
  InitSound(params);
}

ManualSound::~ManualSound() {
  ShutdownSound();
  plat::SetAudioDeviceFactory({});
  StreamSize = saved_stream_size_;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

namespace {

struct MemoryFile {
  const std::vector<uint8_t>* bytes;
  size_t position;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  // A read near the end is cut short: with 10 bytes left, a request for 4096 single bytes copies
  // and returns 10, and the next one returns 0, which vorbisfile takes as the end.
  const size_t n = std::min(size * count, f->bytes->size() - f->position);
  std::memcpy(ptr, f->bytes->data() + f->position, n);
  f->position += n;
  return size ? n / size : 0;
}

int MemSeek(void* source, ogg_int64_t offset, int origin) {
  auto* f = static_cast<MemoryFile*>(source);
  const int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? f->position : f->bytes->size();
  f->position = static_cast<size_t>(base + offset);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

}  // namespace

std::vector<uint8_t> DecodeOgg(const std::vector<uint8_t>& file) {
  MemoryFile source{&file, 0};
  OggVorbis_File vf;
  // There is no close callback, because the source is a local over the caller's bytes and ov_clear
  // has nothing to close.
  const ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
  std::vector<uint8_t> pcm;
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return pcm;
  char buffer[4096];
  int link = 0;
  long r;
  while ((r = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &link)) != 0) {
    if (r > 0) pcm.insert(pcm.end(), buffer, buffer + r);
  }
  ov_clear(&vf);
  return pcm;
}

std::vector<uint8_t> PlayByHand(plat::ManualAudioDevice& device, int32_t channel, uint32_t max_frames,
                                uint32_t chunk) {
  std::vector<uint8_t> out;
  // Whole chunks are mixed, so the total can pass max_frames: a limit of 1000 with chunks of 441
  // stops at 1323.
  for (uint32_t mixed = 0; mixed < max_frames && GetStreamState(channel) != 0; mixed += chunk) {
    const std::vector<int16_t> frames = device.Mix(chunk);
    const auto* bytes = reinterpret_cast<const uint8_t*>(frames.data());
    out.insert(out.end(), bytes, bytes + frames.size() * 2);
    ServiceStreams();
  }
  return out;
}

std::vector<uint8_t> AsStereo(const std::vector<uint8_t>& pcm, int channels) {
  if (channels == 2) return pcm;
  std::vector<uint8_t> out;
  out.reserve(pcm.size() * 2);
  // Each 16-bit sample is written twice, {1, 2} becoming {1, 2, 1, 2}; a trailing odd byte is
  // dropped.
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) out.insert(out.end(), {pcm[i], pcm[i + 1], pcm[i], pcm[i + 1]});
  return out;
}

}  // namespace sound_test
