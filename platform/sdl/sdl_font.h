// The Japanese UI font for ImGui, found through fontconfig.
#pragma once
#include <imgui.h>

#include <string>

namespace plat::sdl {

// Path of the IPAGothic face (or the best Japanese match); empty when none.
std::string JapaneseUiFontPath();
// The characters the UI fonts hold: ImGui's Japanese set and the geometric
// shapes (the up-down buttons' triangles).
const ImWchar* UiGlyphRanges();

}  // namespace plat::sdl
