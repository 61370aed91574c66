// The route options of the selection screen: which pictured options the
// route variables offer, where they stand and the branch each one takes.
#pragma once
#include <cstdint>
#include <vector>

#include "base/rect.h"

struct SelectOption {
  const char* normal;     // picture names
  const char* highlight;
  Rect hit;               // on the screen; the picture stands at its top-left
  int32_t branch;         // branch table index
};

inline constexpr int32_t kSelectOptionTop = 197;

// A010 or B010 set joins A and B; C010 or D010 set joins C and D.
std::vector<SelectOption> SelectOptionSet(bool join_ab, bool join_cd);
// The same from the live variables "A010", "B010", "C010", "D010".
std::vector<SelectOption> CurrentSelectOptions();
