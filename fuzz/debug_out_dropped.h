// The debug output of a fuzz target that logs on every bad input, dropped
// once for the whole run.
#pragma once
#include <string_view>

#include "platform/debug_out.h"

inline void DropDebugOutput() {
  static const bool dropped = [] {
    plat::SetDebugSink([](std::string_view) {});
    return true;
  }();
  (void)dropped;
}
