// Shared by the decoder fuzzers: decoders report errors in message boxes and
// the debug output, which a fuzzer answers and drops; decoded pictures are
// loaded into an image as the game does.
#pragma once
#include "dib/dib_image.h"
#include "dib/packed_dib.h"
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

inline void LoadDecoded(const PackedDib& dib) {
  if (!dib) return;
  DibImage image(32);
  image.CreateFromDib(dib.data(), dib.size());
}
