// The ImGui menu bar over the menu model, and the menu's own modal loop: while
// a popup is open the game stands still, as under a host menu.
#include <imgui.h>

#include <map>
#include <string>

#include "platform/modal_loop.h"
#include "platform/sdl/sdl_label.h"
#include "platform/sdl/sdl_window.h"

namespace plat::sdl {
namespace {
std::string Named(const ShownLabel& label, const MenuItem& item, size_t index) {
  return label.text + "##" + std::to_string(item.id ? item.id : static_cast<int32_t>(index));
}

void Keep(std::map<int, SDL_Rect>& rects, int key) {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  rects[key] = {static_cast<int>(min.x), static_cast<int>(min.y), static_cast<int>(max.x - min.x),
                static_cast<int>(max.y - min.y)};
}

// close: Escape was pressed, so an open popup of this level closes with its
// submenus, as a host menu leaves on Escape. rects receives where the items
// and (at the bar, top) the titles were drawn.
void DrawItems(const std::vector<MenuItem>& items, int32_t& chosen, bool close, std::map<int, SDL_Rect>& rects,
               bool top) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    if (item.IsSeparator()) {
      ImGui::Separator();
    } else if (!item.children.empty()) {
      const bool open = ImGui::BeginMenu(Named(ShowLabel(item.text), item, i).c_str(), item.enabled);
      if (top) Keep(rects, -1 - static_cast<int>(i));
      if (open) {
        DrawItems(item.children, chosen, false, rects, false);
        if (close) ImGui::CloseCurrentPopup();
        ImGui::EndMenu();
      }
    } else {
      // A popup's item draws its text where the item starts.
      const ShownLabel label = ShowLabel(item.text);
      const ImVec2 text_at = ImGui::GetCursorScreenPos();
      if (ImGui::MenuItem(Named(label, item, i).c_str(), nullptr, item.checked, item.enabled)) chosen = item.id;
      Keep(rects, item.id);
      Underline(label, text_at);
    }
  }
}

bool AnyPopupOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel); }
}  // namespace

int32_t SdlWindow::DrawMenuBar(bool disabled) {
  int32_t chosen = 0;
  if (!menu_ || !menu_attached_) return 0;
  if (disabled) ImGui::BeginDisabled();
  menu_rects_.clear();
  if (ImGui::BeginMainMenuBar()) {
    DrawItems(menu_->popups, chosen, !disabled && ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false), menu_rects_, true);
    ImGui::EndMainMenuBar();
  }
  if (disabled) ImGui::EndDisabled();
  return chosen;
}

const SDL_Rect* SdlWindow::MenuRect(int key) const {
  auto it = menu_rects_.find(key);
  return it == menu_rects_.end() ? nullptr : &it->second;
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
