// The menu model's edits, its display texts and accelerator matching.
#include "platform/menu.h"


namespace plat {
namespace {
// Looks menu items up by command id with a depth-first walk of the popup tree; the edits then
// change the item found in place. An id of 0 never matches, because separators and popups carry
// it, and among duplicate ids the first in menu order wins. A found pointer holds only until the
// tree's vectors change.
MenuItem* FindIn(std::vector<MenuItem>& items, int32_t id) {
  for (MenuItem& item : items) {
    if (item.id == id && id != 0) return &item;
    if (MenuItem* found = FindIn(item.children, id)) return found;
  }
  return nullptr;
}
}  // namespace

MenuItem* Menu::Find(int32_t id) { return FindIn(popups, id); }

bool Menu::CheckRadio(int32_t first, int32_t last, int32_t id) {
  // Tested before the loop so that an absent id leaves the group's checks as they were.
  if (!Find(id)) return false;
  for (int32_t other = first; other <= last; ++other) {
    if (MenuItem* item = Find(other)) item->checked = (other == id);
  }
  return true;
}

bool Menu::Enable(int32_t id, bool enabled) {
  MenuItem* item = Find(id);
  if (!item) return false;
  item->enabled = enabled;
  return true;
}

bool Menu::SetText(int32_t id, const std::string& text) {
  MenuItem* item = Find(id);
  if (!item) return false;
  item->text = text;
  return true;
}

std::string Menu::Text(int32_t id) const {
  const MenuItem* item = Find(id);
  return item ? item->text : std::string();
}

void Menu::DeletePopup(size_t pos) {
  if (pos < popups.size()) popups.erase(popups.begin() + static_cast<std::ptrdiff_t>(pos));
}

int32_t TranslateAccelerator(const std::vector<Accelerator>& table, int32_t vk, int32_t modifiers) {
  for (const Accelerator& a : table) {
    // Modifiers must be equal: an entry for Ctrl does not match Ctrl+Shift.
    if (a.vk == vk && a.modifiers == modifiers) return a.command;
  }
  return 0;
}

}  // namespace plat
