// The face of the save list and the debug lists: height 16, weight 400,
// fixed pitch.
#pragma once
#include "platform/dialog_ui.h"

inline constexpr plat::DialogFont SaveListFont{"ＭＳ ゴシック", 16, 400};
