// Any bytes streamed as Ogg Vorbis through the real readers, as the game
// streams its music and voices: from a disk file, and from a ".saf" archive
// made by the packer with the bytes as a raw or a compressed member. Each is
// played on the manual device for a bounded number of passes, then stopped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "archive/archive.h"
#include "base/exception_handle.h"
#include "fuzz/memory_file.h"
#include "sound/stream_channel.h"
#include "sound_fuzz_support.h"
#include "tools/safpack/safpack.h"
#include "vorbisfile_leak_suppression.h"

namespace {

void PlayBriefly(plat::ManualAudioDevice& device, Archive* archive, const char* name, bool loop) {
  const int32_t channel = PlayStream(archive, name, -1, loop, 4096, 0, 0);
  if (channel < 0) return;
  for (int pass = 0; pass < 40 && GetStreamState(channel) != 0; ++pass) {
    device.Mix(4410);
    ServiceStreams();
  }
  StopStream(channel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::shared_ptr<plat::ManualAudioDevice> device = StartFuzzSound();
  if (size < 1) return 0;
  const bool loop = data[0] & 1;
  const auto storage = data[0] & 2 ? safpack::Storage::kCompressed : safpack::Storage::kRaw;
  const uint8_t* body = data + 1;
  const size_t body_size = size - 1;

  const MemoryFile file(body, body_size);
  if (!file.Ok()) return 0;
  PlayBriefly(*device, nullptr, file.Path(), loop);

  safpack::SafWriter writer;
  std::vector<uint8_t> saf;
  if (!writer.AddMember("bgm/S.OGG", body, body_size, storage) || !writer.Build(kSafVersionPlain, &saf)) return 0;
  const MemoryFile packed(saf.data(), saf.size());
  if (!packed.Ok()) return 0;
  try {
    Archive* archive = OpenArchive5(packed.Path());
    PlayBriefly(*device, archive, "BGM/S.OGG", loop);
    CloseArchive(archive);
  } catch (const ExceptionHandle&) {
  }
  return 0;
}
