// The ImGui menu bar over the menu model, and the menu's own modal loop: while
// a popup is open the game stands still, as under a host menu.
#include <imgui.h>

#include <string>

#include "platform/modal_loop.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_encoding.h"

namespace plat::sdl {
namespace {
std::string Label(const MenuItem& item, size_t index) {
  return Cp932ToUtf8(MenuDisplayText(item.text)) + "##" + std::to_string(item.id ? item.id : static_cast<int32_t>(index));
}

// close: Escape was pressed, so an open popup of this level closes with its
// submenus, as a host menu leaves on Escape.
void DrawItems(const std::vector<MenuItem>& items, int32_t& chosen, bool close) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    if (item.IsSeparator()) {
      ImGui::Separator();
    } else if (!item.children.empty()) {
      if (ImGui::BeginMenu(Label(item, i).c_str(), item.enabled)) {
        DrawItems(item.children, chosen, false);
        if (close) ImGui::CloseCurrentPopup();
        ImGui::EndMenu();
      }
    } else if (ImGui::MenuItem(Label(item, i).c_str(), nullptr, item.checked, item.enabled)) {
      chosen = item.id;
    }
  }
}

bool AnyPopupOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel); }
}  // namespace

int32_t SdlWindow::DrawMenuBar(bool disabled) {
  int32_t chosen = 0;
  if (!menu_ || !menu_attached_) return 0;
  if (disabled) ImGui::BeginDisabled();
  if (ImGui::BeginMainMenuBar()) {
    DrawItems(menu_->popups, chosen, !disabled && ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false));
    ImGui::EndMainMenuBar();
  }
  if (disabled) ImGui::EndDisabled();
  return chosen;
}

void SdlWindow::RunMenuLoop() {
  int32_t chosen = 0;
  bool open = true;
  while (open && window_) {
    WaitSdl();
    DrainSdl(true);
    BeginUi();
    chosen = DrawMenuBar(false);
    open = AnyPopupOpen() && chosen == 0;
    Present();
  }
  if (chosen) queue_.push_back({EventKind::Command, chosen});
}

}  // namespace plat::sdl
