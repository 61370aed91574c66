// The sound archive as a folder of short Ogg tracks inside a game test's
// folder, played on the manual sound device; every channel stops at the end.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "archive/archive.h"
#include "sound/stream_channel_internal.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sound_test_support.h"
#include "tools/fixtures/ogg_encoder.h"

class SoundFolder {
 public:
  SoundFolder(const ScopedTempFolder& folder, std::initializer_list<const char*> names) {
    DataRoot = folder.File("");
    archive_ = OpenArchiveFolder((folder.File("script/sound")).c_str());
    SoundArchive = archive_;
    const std::vector<uint8_t> ogg = fixtures::EncodeOggVorbis(fixtures::TestSignal(1, 22050, 22050), 1, 22050);
    for (const char* name : names) folder.Write(std::string("script/sound/") + name + ".ogg", ogg);
  }
  ~SoundFolder() {
    for (int32_t c = 0; c < kStreamChannelCount; ++c) StopStream(c);
    SoundArchive = nullptr;
    CloseArchive(archive_);
    DataRoot = "";
  }
  SoundFolder(const SoundFolder&) = delete;
  SoundFolder& operator=(const SoundFolder&) = delete;

  plat::ManualAudioDevice& Device() { return sound_.Device(); }
  static const SoundStream* Source(int32_t channel) { return GetStreamChannel(channel)->owner.get(); }

 private:
  sound_test::ManualSound sound_;
  Archive* archive_ = nullptr;
};
