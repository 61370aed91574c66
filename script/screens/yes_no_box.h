// A question on the game screen answered by a click on "はい" or "いいえ";
// the frame pump, the music and the picture go on meanwhile.
#pragma once
#include "base/rect.h"

inline constexpr Rect kYesNoHits[2] = {{304, 190, 368, 230}, {400, 190, 496, 230}};

// True for "はい". Only a left click on a label answers; an exception from the
// frame pump takes the box down on its way.
bool YesNoBox(const char* question);
