// Sound names to stream starts, with the settings' volumes and switches.
#include "script/media/sound_by_name.h"

#include "app/app_main.h"
#include "app/frame_pump.h"
#include "app/input.h"
#include "app/settings.h"
#include "archive/archive.h"
#include "script/state/game_state.h"
#include "sound/effect_slots.h"
#include "sound/stream_channel.h"
#include "textscript/script_name.h"

// Turns a sound name and a channel into a stream start, taking volume and on/off switches from the
// current settings. PlaySound and PlaySe add the folder for their kind of sound, and
// OpenSoundStream adds the extension and picks archive or loose file. PlaySound also notes each
// start in SoundChannelRecord, which it later reads to recognise a repeated name; PlaySe leaves
// the record alone.
SoundChannelRecordEntry SoundChannelRecord[4];

int32_t ChannelVolume(int32_t channel) {
  const Settings& s = CurrentSettings;
  if (channel == kVoiceChannel) return s.EnableVoice ? s.VoiceVolume * 255 / 100 : 0;
  // Multiplying before the integer division keeps the precision: a BgmVolume of 500 gives 500 *
  // 255 / 1000 = 127.
  if (channel == kMusicChannel) return s.EnableBgm ? s.BgmVolume * 255 / 1000 : 0;
  return s.EnableSe ? s.SeVolume * 255 / 1000 : 0;
}

void PlaySound(int32_t channel, const char* name, bool force) {
  if (channel < 0 || channel >= kStreamChannelCount || !name) return;
  if (channel == kVoiceChannel && !CurrentSettings.EnableVoice) {
    StopStream(channel);
    return;
  }
  if (channel == kVoiceChannel && !force) {
    // The previous voice is cut even when skipping then keeps the new one from starting.
    StopStream(channel);
    if (SkipMode != 0 || (InputHeld & kSkipKeys)) return;
  }
  SoundChannelRecordEntry& record = SoundChannelRecord[channel];
  // A repeated request for the running track returns here, so the music does not restart from its
  // beginning.
  if (GetStreamState(channel) == 1 && ScriptNamesEqual(record.Name, name)) return;
  StopStream(channel);
  int32_t volume = ChannelVolume(channel);
  record = {0, static_cast<uint32_t>(volume), name};
  const bool music = channel == kMusicChannel;
  OpenSoundStream(std::string(music ? "bgm/" : "voice/") + name, channel, music, kNormalRate,
                  ConvertVolume(volume), 0);
}

void PlayBgm(const char* name) { PlaySound(kMusicChannel, name, false); }

void PlaySe(int32_t channel, const char* name, bool loop) {
  if (channel < 0 || channel >= kStreamChannelCount || !name) return;
  StopStream(channel);
  OpenSoundStream(std::string("se/") + name, channel, loop, kNormalRate, ConvertVolume(ChannelVolume(channel)), 0);
}

std::string LooseSoundPath(const std::string& name) { return DataRoot + "script/sound/" + name + ".ogg"; }

int32_t OpenSoundStream(const std::string& name, int32_t channel, bool loop, int32_t rate, int32_t volume,
                        int32_t pan) {
  int32_t count = 0;
  // Without an archive, or with one that has no entry table, "bgm/x" becomes
  // "script/sound/bgm/x.ogg" under DataRoot.
  if (!SoundArchive || !GetArchiveEntries(SoundArchive, &count))
    return PlayStream(nullptr, LooseSoundPath(name).c_str(), channel, loop, rate, volume, pan);
  return PlayStream(SoundArchive, (name + ".ogg").c_str(), channel, loop, rate, volume, pan);
}
