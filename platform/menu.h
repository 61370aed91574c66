// The main window's menu as a plain model (popups, items, separators, radio
// checks, greying) and the accelerator table. The backend draws the model.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct MenuItem {
  int32_t id = 0;        // command id; 0 for a separator or a popup
  std::string text;      // CP932; "&" marks the mnemonic letter
  bool checked = false;
  bool enabled = true;
  std::vector<MenuItem> children;  // a popup when not empty

  bool IsSeparator() const { return id == 0 && children.empty(); }
};

struct Menu {
  std::vector<MenuItem> popups;  // the bar's top-level popups, in order

  MenuItem* Find(int32_t id);
  const MenuItem* Find(int32_t id) const { return const_cast<Menu*>(this)->Find(id); }
  // Checks id and unchecks every other item in first..last; false when id is absent.
  bool CheckRadio(int32_t first, int32_t last, int32_t id);
  // Greys or enables an item; false when it is absent.
  bool Enable(int32_t id, bool enabled);
  // Sets an item's text (CP932, "&" marks the mnemonic); false when it is absent.
  bool SetText(int32_t id, const std::string& text);
  // An item's text; empty when it is absent.
  std::string Text(int32_t id) const;
  // Removes the top-level popup at position pos (ignored when out of range).
  void DeletePopup(size_t pos);
};

struct Accelerator {
  int32_t vk;         // virtual-key code of a KeyDown event
  int32_t modifiers;  // exact kMod* bits
  int32_t command;
};

// The command of a key press, or 0 when no accelerator matches.
int32_t TranslateAccelerator(const std::vector<Accelerator>& table, int32_t vk, int32_t modifiers);

}  // namespace plat
