// Display lines, voice spots and the thumb mapping of the backlog screen.
#include "script/screens/backlog_layout.h"

BacklogLayout BuildBacklogLayout(const BacklogEntryList& list) {
  BacklogLayout layout;
  for (const BacklogEntry& entry : list) {
    const int32_t first = layout.LineCount();
    std::string_view text = entry.Text;
    for (;;) {
      const size_t feed = text.find('\n');
      layout.lines.push_back(text.substr(0, feed));
      if (feed == std::string_view::npos) break;
      text.remove_prefix(feed + 1);
    }
    layout.lines.emplace_back();
    if (!entry.Voice.empty()) {
      const int32_t y = kBacklogLineHeight * first;
      layout.spots.push_back({{24, y, 72, y + 48}, entry.Voice});
    }
  }
  return layout;
}

// Both multiply before they divide, so every thumb position reaches its line.
int32_t BacklogTopForThumb(int32_t thumb_y, int32_t max_top) {
  return (thumb_y - kBacklogThumbTop) * max_top / kBacklogThumbTravel;
}

int32_t BacklogThumbForTop(int32_t top, int32_t max_top) {
  return top * kBacklogThumbTravel / max_top + kBacklogThumbTop;
}
