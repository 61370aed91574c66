// The font backend over FreeType and fontconfig, the program's default.
#pragma once
#include "platform/font.h"

namespace plat {

FontBackend& FreeTypeFonts();

}  // namespace plat
