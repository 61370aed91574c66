// Sounds found by name: music on stream channel 0, effects on 1 and 2, the
// voice on 3, with the volumes of the sound settings and a record per channel
// of what was started there.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int32_t kMusicChannel = 0;
inline constexpr int32_t kVoiceChannel = 3;
inline constexpr int32_t kNormalRate = 4096;

struct SoundChannelRecordEntry {
  uint32_t First = 0;   // set to 0 at each start; not read
  uint32_t Volume = 0;  // the 0..255 volume of the start
  std::string Name;     // without folder and extension
};

extern SoundChannelRecordEntry SoundChannelRecord[4];

// The 0..255 volume a start on the channel gets from the settings.
int32_t ChannelVolume(int32_t channel);
// Music on channel 0 (looped) or a voice on another channel (once). Without
// force a voice is not started while skipping or a skip key is held; a sound
// already playing under the same name is left running.
void PlaySound(int32_t channel, const char* name, bool force);
void PlayBgm(const char* name);
void PlaySe(int32_t channel, const char* name, bool loop);
// Starts "<name>.ogg" from the sound archive, or from the loose sound folder
// under the data root when the archive is a folder.
int32_t OpenSoundStream(const std::string& name, int32_t channel, bool loop, int32_t rate, int32_t volume,
                        int32_t pan);
// The loose file of a sound path in the folder layout.
std::string LooseSoundPath(const std::string& name);
