// Any bytes streamed as Ogg Vorbis through the real readers, as the game
// streams its music and voices: from a disk file, and from a ".saf" archive
// made by the packer with the bytes as a raw or a compressed member. Each is
// played on the manual device for a bounded number of passes, then stopped.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/exception_handle.h"
#include "app/settings.h"
#include "archive/archive.h"
#include "platform/audio_manual_device.h"
#include "platform/debug_out.h"
#include "platform/message_box.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "tools/safpack/safpack.h"
#include "vorbisfile_leak_suppression.h"

namespace {

std::shared_ptr<plat::ManualAudioDevice> StartSound() {
  plat::SetDebugSink([](std::string_view) {});
  plat::SetMessageBoxHandler([](const plat::MessageBoxRequest&) { return plat::BoxResult::Ok; });
  auto device = std::make_shared<plat::ManualAudioDevice>();
  plat::SetAudioDeviceFactory([device] { return device; });
  StreamSize = 1;
  SoundParams params;
  params.enabled = 1;
  InitSound(params);
  return device;
}

// A memory file holding bytes, named by its /proc path; -1 when it fails.
int MemoryFile(const void* bytes, size_t size, char (&path)[64]) {
  const int fd = memfd_create("ogg", 0);
  if (fd < 0) return -1;
  if (write(fd, bytes, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return -1;
  }
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  return fd;
}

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
  static const std::shared_ptr<plat::ManualAudioDevice> device = StartSound();
  if (size < 1) return 0;
  const bool loop = data[0] & 1;
  const auto storage = data[0] & 2 ? safpack::Storage::kCompressed : safpack::Storage::kRaw;
  const uint8_t* body = data + 1;
  const size_t body_size = size - 1;

  char path[64];
  const int file = MemoryFile(body, body_size, path);
  if (file < 0) return 0;
  PlayBriefly(*device, nullptr, path, loop);
  close(file);

  safpack::SafWriter writer;
  std::vector<uint8_t> saf;
  if (!writer.AddMember("bgm/S.OGG", body, body_size, storage) || !writer.Build(kSafVersionPlain, &saf)) return 0;
  const int packed = MemoryFile(saf.data(), saf.size(), path);
  if (packed < 0) return 0;
  try {
    Archive* archive = OpenArchive5(path);
    PlayBriefly(*device, archive, "BGM/S.OGG", loop);
    CloseArchive(archive);
  } catch (const ExceptionHandle&) {
  }
  close(packed);
  return 0;
}
