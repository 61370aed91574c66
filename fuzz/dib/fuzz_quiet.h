// Decoders report errors in message boxes and the debug output; a fuzzer
// answers the boxes and drops the text.
#pragma once
#include "platform/debug_out.h"
#include "platform/message_box.h"

inline void QuietDecoderOutput() {
  static const bool done = [] {
    plat::SetMessageBoxHandler([](const plat::MessageBoxRequest&) { return plat::BoxResult::Ok; });
    plat::SetDebugSink([](std::string_view) {});
    return true;
  }();
  (void)done;
}
