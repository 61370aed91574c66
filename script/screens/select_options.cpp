// The option table of the selection screen.
#include "script/screens/select_options.h"

#include "textscript/script_var.h"

namespace {

// Holds the six pictured options and offers two to four of them. The left and the right pair are
// decided independently, and the options are pushed from left to right.
constexpr SelectOption kA{"select/SEL_A_0", "select/SEL_A_1", {36, 197, 206, 497}, 1};
constexpr SelectOption kB{"select/SEL_B_0", "select/SEL_B_1", {222, 197, 392, 497}, 2};
constexpr SelectOption kC{"select/SEL_C_0", "select/SEL_C_1", {408, 197, 578, 497}, 3};
constexpr SelectOption kD{"select/SEL_D_0", "select/SEL_D_1", {594, 197, 764, 497}, 4};
// A joined option covers both rectangles and the gap between them, from A's left edge at 36 to B's
// right edge at 392, and has a branch of its own: 5 instead of 1 or 2.
constexpr SelectOption kAB{"select/SEL_AB_0", "select/SEL_AB_1", {36, 197, 392, 497}, 5};
constexpr SelectOption kCD{"select/SEL_CD_0", "select/SEL_CD_1", {408, 197, 764, 497}, 6};

}  // namespace

std::vector<SelectOption> SelectOptionSet(bool join_ab, bool join_cd) {
  std::vector<SelectOption> options;
  if (join_ab) {
    options.push_back(kAB);
  } else {
    options.push_back(kA);
    options.push_back(kB);
  }
  if (join_cd) {
    options.push_back(kCD);
  } else {
    options.push_back(kC);
    options.push_back(kD);
  }
  return options;
}

std::vector<SelectOption> CurrentSelectOptions() {
  auto set = [](const char* name) { return GetScriptValue(name, 0) != 0; };
  return SelectOptionSet(set("A010") || set("B010"), set("C010") || set("D010"));
}
