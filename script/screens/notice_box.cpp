// The notice box.
#include "script/screens/notice_box.h"

#include "app/frame_pump.h"
#include "script/screens/box_views.h"

namespace {
// Keeps a one-line box up by holding its views in a local until the timed wait returns.
constexpr BoxLayout kNoticeLayout{{72, 240, 656, 282}, {108, 340}, {40, 344}, 42};
}  // namespace

void NoticeBox(const char* text, uint32_t ms) {
  BoxViews box = OpenBox(kNoticeLayout, text);
  PumpFrame();
  while (InputHeld) PumpFrame();
  WaitInput(ms, 1);
}
