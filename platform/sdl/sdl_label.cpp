// Labels with their mnemonic shown and answered.
#include "platform/sdl/sdl_label.h"

#include <SDL.h>

#include <cctype>

#include "platform/mnemonic_text.h"
#include "platform/text_encoding.h"

namespace plat::sdl {

// Splits a CP932 label into UTF-8 parts, which Underline measures to place its line and
// MnemonicPressed maps to a key. Without a mnemonic, letter stays empty and both do nothing.
ShownLabel ShowLabel(std::string_view cp932) {
  const MnemonicText parsed = ParseMnemonic(cp932);
  ShownLabel label;
  label.text = Cp932ToUtf8(parsed.shown);
  if (parsed.letter != std::string::npos) {
    label.before = Cp932ToUtf8(std::string_view(parsed.shown).substr(0, parsed.letter));
    // A lead byte starts a two-byte character; taking one byte would cut it in half before
    // conversion.
    const size_t size = IsCp932LeadByte(static_cast<unsigned char>(parsed.shown[parsed.letter])) ? 2 : 1;
    label.letter = Cp932ToUtf8(std::string_view(parsed.shown).substr(parsed.letter, size));
  }
  return label;
}

void Underline(const ShownLabel& label, ImVec2 text_at) {
  if (label.letter.empty()) return;
  const float x = text_at.x + ImGui::CalcTextSize(label.before.c_str()).x;
  // Last pixel row of the text: drawn at y 10 with a 16 pixel font, the line lies at 25.
  const float y = text_at.y + ImGui::GetFontSize() - 1;
  ImGui::GetWindowDrawList()->AddLine(ImVec2(x, y), ImVec2(x + ImGui::CalcTextSize(label.letter.c_str()).x, y),
                                      ImGui::GetColorU32(ImGuiCol_Text));
}

bool MnemonicPressed(const ShownLabel& label) {
  // Also turns away a letter of several UTF-8 bytes, which has no key here.
  if (label.letter.size() != 1) return false;
  const int c = std::toupper(static_cast<unsigned char>(label.letter[0]));
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  if (c >= 'A' && c <= 'Z') key = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A'));
  if (c >= '1' && c <= '9') key = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'));
  // SDL numbers 0 after 9, so it cannot be counted from '1'.
  if (c == '0') key = SDL_SCANCODE_0;
  const bool alt = ImGui::IsKeyDown(SDL_SCANCODE_LALT) || ImGui::IsKeyDown(SDL_SCANCODE_RALT);
  return key != SDL_SCANCODE_UNKNOWN && alt && ImGui::IsKeyPressed(key, false);
}

}  // namespace plat::sdl
