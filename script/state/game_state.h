// The game layer's mode state and run globals (main thread only).
#pragma once
#include <cstdint>

class GameInterpreter;

// 0 off; 1 skip from the side button (100 ms a page); 2 while Shift is held.
extern int32_t SkipMode;
extern int32_t AutoMode;   // pages advance by themselves
extern int32_t TextShown;  // the page has shown text, so its page break waits

enum PendingPictureBits : int32_t {
  PICTURE_FADED_OUT = 1,  // the scene was faded out or replaced by black, white or a flash
  PICTURE_COMPOSED = 2,   // a new picture waits in the compose surface
};
extern int32_t PendingPicture;

// The game run's interpreter; null outside a run.
extern GameInterpreter* RunningInterpreter;
extern int32_t StartPage;  // -1: the first statement
extern int32_t SkipPrologue;
extern int32_t PendingLoadSlot;

// List index 0..98 of the slot a load request refers to.
void SetPendingLoadSlot(int32_t index);
int32_t GetPendingLoadSlot();

// Bits the settings dialogs set for the page wait to pick up.
enum SettingsChangedBits : int32_t {
  kChangedTextSkip1 = 0x4,
  kChangedFontName = 0x10,
};
extern int32_t SettingsChanged;
// Message speed (percent of the base character delay) and skip wait in ms.
extern int32_t MessageWaitPercent;
extern int32_t MessageSkipMs;
// The menu's speed choices: indexes into {0, 50, 200, 400} and
// {0, 1, 100, 600, 1000}; an unknown index counts as 2 and 3.
void SetTextSpeed(int32_t index);
void SetSkipSpeed(int32_t index);
int32_t GetTextSpeed();
int32_t GetSkipSpeed();

// Fast display: the DisplaySpeed setting is 1.
bool FastDisplay();
