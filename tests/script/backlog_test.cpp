// The backlog list's cap, the screen's lines and voice spots, and the thumb mapping.
#include <gtest/gtest.h>

#include <string>

#include "script/backlog_layout.h"
#include "script/backlog_list.h"

TEST(BacklogList, KeepsTheNewestSixty) {
  BacklogEntryList list;
  for (int i = 0; i < 61; ++i) list.Append({std::to_string(i), ""});
  ASSERT_EQ(list.Size(), 60u);
  EXPECT_EQ(list[0].Text, "1");
  EXPECT_EQ(list.Newest().Text, "60");
}

TEST(BacklogLayout, EntriesBecomeLinesAndSpots) {
  BacklogEntryList list;
  list.Append({"one", ""});
  list.Append({"a\nb\nc", "V001"});
  list.Append({"last", "V002"});
  const BacklogLayout layout = BuildBacklogLayout(list);
  const std::vector<std::string_view> lines = {"one", "", "a", "b", "c", "", "last", ""};
  EXPECT_EQ(layout.lines, lines);
  ASSERT_EQ(layout.spots.size(), 2u);
  EXPECT_EQ(layout.spots[0].rect, (Rect{24, 48, 72, 96}));  // beside line 2, two lines high
  EXPECT_EQ(layout.spots[0].voice, "V001");
  EXPECT_EQ(layout.spots[1].rect, (Rect{24, 144, 72, 192}));
  EXPECT_EQ(layout.MaxTop(), 0);
}

TEST(BacklogLayout, ThumbMapsBothEnds) {
  BacklogEntryList list;
  for (int i = 0; i < 60; ++i) list.Append({"x", ""});
  const BacklogLayout layout = BuildBacklogLayout(list);
  const int32_t max_top = layout.MaxTop();
  ASSERT_EQ(max_top, 120 - 25);
  EXPECT_EQ(BacklogTopForThumb(36, max_top), 0);
  EXPECT_EQ(BacklogTopForThumb(532, max_top), max_top);
  EXPECT_EQ(BacklogTopForThumb(284, max_top), 47);  // the middle reaches the middle
  EXPECT_EQ(BacklogThumbForTop(0, max_top), 36);
  EXPECT_EQ(BacklogThumbForTop(max_top, max_top), 532);
  EXPECT_EQ(BacklogThumbForTop(47, max_top), 281);
}
