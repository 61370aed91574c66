// The 4 stream channels as the rest of the program uses them: play a named
// Ogg Vorbis source on one, stop it, ask whether it plays, set its volume.
#pragma once
#include <cstdint>

class Archive;

constexpr int kStreamChannelCount = 4;

// Opens name as Ogg Vorbis from archive (or, with none, from a file) and
// plays it. channel -1 takes any free one. rate is a speed factor, 4096 =
// normal; volume and pan are in hundredths of a decibel. Returns the
// channel, or -1 when sound is off, every channel is busy or it fails.
int32_t PlayStream(Archive* archive, const char* name, int32_t channel, bool loop, int32_t rate, int32_t volume,
                   int32_t pan);
// Stops a playing channel; it is free when the call returns.
void StopStream(int32_t channel);
bool IsStreamPlaying(int32_t channel);
// 0 for a free channel, else its playing flag.
int32_t GetStreamState(int32_t channel);
// 1 when sound is off or the volume was set; 0 for -1 or a free channel.
int32_t SetStreamVolume(int32_t channel, int32_t volume);
// One service pass over the 4 channels (the sound thread's; StopStream runs
// one at once).
void ServiceStreams();
