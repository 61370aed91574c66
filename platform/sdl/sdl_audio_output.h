// The program's audio output: the software mixer played through SDL audio
// as stereo 16-bit at the primary rate.
#pragma once

namespace plat::sdl {

// Makes the SDL output the audio device that sound start-up opens. Without an
// audio driver, or an output device that opens, the game runs silently.
void InstallSdlAudioOutput();

}  // namespace plat::sdl
