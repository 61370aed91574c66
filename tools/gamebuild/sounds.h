// The game's sounds, synthesized: looping music, voices, effects (Ogg
// Vorbis) and the two system sounds (RIFF PCM).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gamebuild {

struct SoundFile {
  std::string path;  // member path, e.g. "bgm/BGM01.ogg"
  std::vector<uint8_t> bytes;
};

// Every member of the sound archive.
std::vector<SoundFile> MakeSoundArchiveFiles();
// "SUBMIT.WAV" and "CANCEL.WAV".
std::vector<SoundFile> MakeSystemSounds();

}  // namespace gamebuild
