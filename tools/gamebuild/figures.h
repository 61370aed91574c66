// The game's character pictures: figures and extras by character code, and
// the close-up backgrounds ("H" pictures) character codes can name.
#pragma once
#include <string>
#include <vector>

#include "tools/gamebuild/canvas.h"

namespace gamebuild {

// Names of every character picture the scenario needs.
std::vector<std::string> CharacterPictureNames();
Canvas DrawCharacterPicture(const std::string& name);

}  // namespace gamebuild
