// The choice menu of consecutive SEL statements: how many rows, the panel cut
// from the system picture for them, and where each row is printed and hit.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/rect.h"

class ScriptState;

inline constexpr int32_t kMaxChoiceRows = 3;
inline constexpr Point kChoicePanelPos{108, 148};
inline constexpr Point kChoiceTextPos{40, 152};
inline constexpr int32_t kChoiceTextHeight = 126;

struct ChoiceRow {
  int32_t x = 0;  // in the text layer
  int32_t y = 0;
  int32_t width = 0;
  Rect hit;  // on the screen
};

// SEL statements from first on, counting first itself.
int32_t CountChoiceStatements(const ScriptState* first);
// The panel's rectangle in the system picture for 1 to 3 rows.
Rect ChoicePanelRect(int32_t rows);
ChoiceRow LayoutChoiceRow(int32_t index, size_t text_bytes);
