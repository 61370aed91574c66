// What the backlog screen shows: the entries cut into display lines, the
// voice icons' spots, and the scroll thumb's mapping to the first line shown.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "script/state/backlog_list.h"

inline constexpr int32_t kBacklogVisibleLines = 25;
inline constexpr int32_t kBacklogLineHeight = 24;
inline constexpr int32_t kBacklogThumbTop = 36;
inline constexpr int32_t kBacklogThumbBottom = 532;  // the thumb's greatest y
inline constexpr int32_t kBacklogThumbTravel = kBacklogThumbBottom - kBacklogThumbTop;

struct BacklogVoiceSpot {
  Rect rect;  // at the entry's first line, before scrolling
  std::string voice;
};

struct BacklogLayout {
  std::vector<std::string_view> lines;  // views into the entries' texts
  std::vector<BacklogVoiceSpot> spots;

  int32_t LineCount() const { return static_cast<int32_t>(lines.size()); }
  // The greatest first line; 0 when everything fits.
  int32_t MaxTop() const { return LineCount() > kBacklogVisibleLines ? LineCount() - kBacklogVisibleLines : 0; }
};

// Each entry's lines (cut at line feeds) and one empty line after it.
BacklogLayout BuildBacklogLayout(const BacklogEntryList& list);

// Thumb position <-> first line shown, for max_top > 0.
int32_t BacklogTopForThumb(int32_t thumb_y, int32_t max_top);
int32_t BacklogThumbForTop(int32_t top, int32_t max_top);
