// The input parameters the game starts with: its extra keys, its screen size
// and its repeat delay, shared by the start-up and the headless runs.
#pragma once
#include <cstdint>

#include "app/input.h"

// Space cancels and Backspace is its own button, on an 800x600 screen with a
// repeat delay of 15 polls; mouse_mode as InputParams has it.
InputParams GameInputParams(int32_t mouse_mode);
