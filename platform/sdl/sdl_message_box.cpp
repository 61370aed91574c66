// Message boxes: an ImGui modal popup in a nested loop while the window
// exists, SDL's own box (or stderr) before and after it.
#include <imgui.h>

#include <cstdio>
#include <string>

#include "platform/modal_loop.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_encoding.h"

namespace plat::sdl {
namespace {
std::string WithoutCarriageReturns(std::string text) {
  // Turns "\r\n" into a plain "\n". Going byte by byte is sound in UTF-8, where a byte of this
  // value occurs only as the character itself.
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

BoxResult DefaultAnswer(const MessageBoxRequest& r) {
  // Used where nobody picks an answer: SDL's simple box offers no choice between yes and no, and a
  // modal loop can end before a button is pressed.
  if (r.buttons == BoxButtons::YesNo) return r.default_no ? BoxResult::No : BoxResult::Yes;
  return BoxResult::Ok;
}

bool KeyPressed(SDL_Scancode scancode) { return ImGui::IsKeyPressed(scancode, false); }

Uint32 SdlBoxFlags(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop: return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::Exclamation: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

// The icon as a coloured mark before the text; nothing for no icon.
void DrawIconMark(BoxIcon icon) {
  struct Mark {
    const char* text;
    ImVec4 colour;
  };
  Mark mark{};
  switch (icon) {
    case BoxIcon::Stop: mark = {"X", ImVec4(0.9f, 0.2f, 0.2f, 1)}; break;
    case BoxIcon::Exclamation: mark = {"!", ImVec4(0.95f, 0.8f, 0.2f, 1)}; break;
    case BoxIcon::Question: mark = {"?", ImVec4(0.3f, 0.5f, 0.95f, 1)}; break;
    case BoxIcon::Information: mark = {"i", ImVec4(0.3f, 0.5f, 0.95f, 1)}; break;
    // Leaves before SameLine, so the text starts at the left edge without a mark.
    case BoxIcon::None: return;
  }
  ImGui::TextColored(mark.colour, "%s", mark.text);
  ImGui::SameLine();
}
}  // namespace

BoxResult SdlWindow::ShowBox(const MessageBoxRequest& r) {
  std::string caption = Cp932ToUtf8(r.caption);
  std::string text = WithoutCarriageReturns(Cp932ToUtf8(r.text));
  if (!window_) {
    // A non-zero result means that SDL could not show its box either, and the text goes to stderr
    // instead.
    if (SDL_ShowSimpleMessageBox(SdlBoxFlags(r.icon), caption.c_str(), text.c_str(), nullptr) != 0) {
      std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    }
    return DefaultAnswer(r);
  }
  // Stands as the answer if the loop ends, or is refused, without a choice.
  BoxResult result = DefaultAnswer(r);
  bool opened = false;
  // Only the part from "###" on forms the popup's ID, so an empty or odd caption works as well.
  // OpenPopup and BeginPopupModal must be given the same string.
  std::string id = caption + "###message_box";
  // Through the modal loop every UI shares: its depth and its quit check.
  plat::RunModal([&] {
    // Opening needs a running UI frame, so it happens inside the first pass, and only once: a call
    // in each pass would open the popup again.
    if (!opened) {
      ImGui::OpenPopup(id.c_str());
      opened = true;
    }
    ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(view->Pos.x + view->Size.x * 0.5f, view->Pos.y + view->Size.y * 0.5f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    bool done = false;
    if (ImGui::BeginPopupModal(id.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove)) {
      DrawIconMark(r.icon);
      ImGui::TextUnformatted(text.c_str());
      ImGui::Spacing();
      // Either Enter key gives the default answer, which default_no moves from Yes to No.
      bool enter = KeyPressed(SDL_SCANCODE_RETURN) || KeyPressed(SDL_SCANCODE_KP_ENTER);
      if (r.buttons == BoxButtons::YesNo) {
        if (ImGui::Button("はい(Y)") || KeyPressed(SDL_SCANCODE_Y) || (enter && !r.default_no)) {
          result = BoxResult::Yes;
          done = true;
        }
        ImGui::SameLine();
        if (r.default_no) ImGui::SetItemDefaultFocus();
        // Once Yes is chosen, No is neither drawn nor tested, so Yes wins if both keys arrive in
        // the same pass.
        if (!done && (ImGui::Button("いいえ(N)") || KeyPressed(SDL_SCANCODE_N) || (enter && r.default_no))) {
          result = BoxResult::No;
          done = true;
        }
      } else if (ImGui::Button("OK") || enter) {
        result = BoxResult::Ok;
        done = true;
      }
      if (done) ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
    }
    // The loop goes on for as long as this is true.
    return !done;
  });
  return result;
}

}  // namespace plat::sdl
