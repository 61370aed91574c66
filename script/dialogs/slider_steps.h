// The arithmetic of the settings dialogs' trackbars: colour sliders of 0..255
// shown upside down (the top is 255) and volume sliders of 0..100.
#pragma once
#include <cstdint>

#include "platform/dialog_ui.h"

// The colour value after a step; thumb is the trackbar position (255 - value).
int32_t ColourSliderStep(int32_t value, plat::SliderStep step, int32_t thumb);
// The volume after a step; thumb is the position itself.
int32_t VolumeSliderStep(int32_t value, plat::SliderStep step, int32_t thumb);
