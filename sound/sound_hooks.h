// The shell hooks that reach the sound layer: start-up from the settings,
// shutdown, the master volume, the system sounds and stopping the streams.
#pragma once
#include "app/shell_hooks.h"
#include "sound/sound_device.h"

// Fills the sound group but ApplySoundSwitches (the dialogs' audio controls
// fill it).
void InstallSoundHooks(ShellHooks& hooks);

// The start-up block the game passes: the sound switch, the rate of
// SoundFreq, stereo 16-bit, priority level, raised priority when
// SoundPriority is above 0, no MIDI player.
SoundParams GameSoundParams();
