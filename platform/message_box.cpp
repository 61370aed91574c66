// Message-box dispatch to the installed backend.
#include "platform/message_box.h"

#include <cstdio>

#include "platform/text_encoding.h"

namespace plat {
namespace {
// Passes each request to the one installed handler or, while none is set, prints it to stderr as
// UTF-8 and answers at once with the default button.
MessageBoxHandler g_handler;

BoxResult FallbackBox(const MessageBoxRequest& r) {
  std::fprintf(stderr, "[%s] %s\n", Cp932ToUtf8(r.caption).c_str(), Cp932ToUtf8(r.text).c_str());
  if (r.buttons == BoxButtons::YesNo) return r.default_no ? BoxResult::No : BoxResult::Yes;
  return BoxResult::Ok;
}
}  // namespace

BoxResult ShowMessageBox(const MessageBoxRequest& request) {
  // Calling an empty std::function would throw, hence the test.
  if (g_handler) return g_handler(request);
  return FallbackBox(request);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { g_handler = std::move(handler); }

}  // namespace plat
