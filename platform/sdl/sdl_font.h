// The Japanese UI font for ImGui, found through fontconfig.
#pragma once
#include <string>

namespace plat::sdl {

// Path of the IPAGothic face (or the best Japanese match); empty when none.
std::string JapaneseUiFontPath();

}  // namespace plat::sdl
