// Shared steps of the script-language fuzz targets: quiet debug output, fresh
// variables, and one call that may fail only with a well-formed error record.
#pragma once
#include <cstdlib>
#include <string_view>

#include "base/exception_handle.h"
#include "platform/debug_out.h"
#include "textscript/script_var.h"

// Runs read on fuzz input; true when it succeeded, false after a clean error.
template <typename Read>
bool ReadScriptInput(Read&& read) {
  static bool quiet = (plat::SetDebugSink([](std::string_view) {}), true);
  (void)quiet;
  LiveVariables.Clear();
  try {
    read();
  } catch (const ExceptionHandle& e) {
    if (e.Type != 0 || e.Message[0] == '\0') std::abort();
    return false;
  }
  return true;
}
