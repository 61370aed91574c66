// Debug output to stderr or a test sink.
#include "platform/debug_out.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/text_encoding.h"

namespace plat {
namespace {
std::mutex g_mutex;
DebugSink g_sink;
}  // namespace

void DebugOut(std::string_view cp932) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_sink) {
    g_sink(cp932);
    return;
  }
  std::string utf8 = Cp932ToUtf8(cp932);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

void SetDebugSink(DebugSink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_sink = std::move(sink);
}

}  // namespace plat
