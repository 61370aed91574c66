// Menu and control labels on ImGui: the UTF-8 text without its mnemonic mark,
// the marked letter underlined, and Alt with the letter as its key.
#pragma once
#include <imgui.h>

#include <string>
#include <string_view>

namespace plat::sdl {

struct ShownLabel {
  std::string text;    // UTF-8
  std::string before;  // UTF-8, the text before the marked letter
  std::string letter;  // UTF-8, empty without a mnemonic
};

ShownLabel ShowLabel(std::string_view cp932);
// Underlines the marked letter of a label whose text was drawn at text_at.
void Underline(const ShownLabel& label, ImVec2 text_at);
// Alt and the marked letter (a letter or digit) pressed in this frame.
bool MnemonicPressed(const ShownLabel& label);

}  // namespace plat::sdl
