// Debug text output: stderr (converted to UTF-8), or a sink installed by tests.
#pragma once
#include <functional>
#include <string_view>

namespace plat {

// Writes CP932 text to the debug output.
void DebugOut(std::string_view cp932);

// Replaces the debug output; an empty function restores stderr. The sink gets
// the raw CP932 text.
using DebugSink = std::function<void(std::string_view)>;
void SetDebugSink(DebugSink sink);

}  // namespace plat
