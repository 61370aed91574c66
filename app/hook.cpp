// The names of unfilled hooks.
#include "app/hook.h"

// Collects, in the order given, the names whose flag is false; the strings themselves are not
// copied.
std::vector<const char*> UnfilledNames(std::initializer_list<std::pair<const char*, bool>> hooks) {
  std::vector<const char*> unfilled;
  for (const auto& [name, filled] : hooks) {
    if (!filled) unfilled.push_back(name);
  }
  return unfilled;
}
