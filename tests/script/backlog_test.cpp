// The backlog list's cap, the screen's lines and voice spots, and the thumb mapping.
#include <gtest/gtest.h>

#include <string>

#include "base/exception_handle.h"
#include "script/screens/backlog_layout.h"
#include "script/screens/backlog_view.h"
#include "script/state/backlog_list.h"
#include "tests/script/game_screen_fixture.h"
#include "widget/image_view.h"

// Checks the backlog from stored entries to screen: entries go into a capped list, the list is
// laid out as text lines and voice spots, and the first visible line maps to a thumb position and
// back. The plain tests feed local lists to the layout functions. The view tests fill the shared
// list and queue input by frame number before calling BacklogView, because that call blocks until
// the screen is left.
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
  // The thumb travels 532 - 36 = 496 pixels over 95 lines: 248 * 95 / 496 = 47.5, cut to 47.
  EXPECT_EQ(BacklogTopForThumb(284, max_top), 47);  // the middle reaches the middle
  EXPECT_EQ(BacklogThumbForTop(0, max_top), 36);
  EXPECT_EQ(BacklogThumbForTop(max_top, max_top), 532);
  EXPECT_EQ(BacklogThumbForTop(47, max_top), 281);
}

namespace {

class BacklogViewTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    BacklogList.Clear();
  }
  void TearDown() override {
    BacklogList.Clear();
    GameScreenTest::TearDown();
  }
  // Relies on the thumb being the last child of the main view; gives -1 if that child is not an
  // ImageView.
  static int32_t ThumbY() {
    auto* thumb = dynamic_cast<ImageView*>(MainView()->LastChild());
    return thumb ? thumb->GetImageNode().Pos().y : -1;
  }
};

TEST_F(BacklogViewTest, AShortListHasNoThumbAndTheRightButtonLeaves) {
  for (int i = 0; i < 3; ++i) BacklogList.Append({"短い", ""});
  const int base = ViewCount();
  int during = 0;
  window.At(3, [&](plat::HeadlessWindow&) { during = ViewCount() - base; });
  window.MouseButtonAt(5, 1, true);
  window.MouseButtonAt(6, 1, false);
  BacklogView();
  EXPECT_EQ(during, 3);  // background, text panel, track
  EXPECT_EQ(ViewCount(), base);
}

TEST_F(BacklogViewTest, OpensAtTheEndAndTheWheelScrollsOneLineAFrame) {
  for (int i = 0; i < 60; ++i) BacklogList.Append({"行", i % 2 ? "V001" : ""});
  const int32_t max_top = 120 - kBacklogVisibleLines;
  int32_t opened = 0, after_two = 0, after_down = 0;
  // The position is read before the wheel moves, so it is the opening one.
  window.At(3, [&](plat::HeadlessWindow& w) {
    opened = ThumbY();
    w.AddMouseMotion(0, 0, 120);
  });
  window.At(4, [&](plat::HeadlessWindow& w) { w.AddMouseMotion(0, 0, 120); });
  window.At(6, [&](plat::HeadlessWindow& w) {
    after_two = ThumbY();
    w.AddMouseMotion(0, 0, -120);
  });
  window.At(8, [&](plat::HeadlessWindow&) { after_down = ThumbY(); });
  window.KeyAt(9, 0x01, true);  // Escape: cancel
  BacklogView();
  EXPECT_EQ(opened, kBacklogThumbBottom);
  EXPECT_EQ(after_two, BacklogThumbForTop(max_top - 2, max_top));
  EXPECT_EQ(after_down, BacklogThumbForTop(max_top - 1, max_top));
}

TEST_F(BacklogViewTest, DraggingTheThumbToTheTopShowsTheFirstLine) {
  for (int i = 0; i < 60; ++i) BacklogList.Append({"行", ""});
  int32_t dragged = 0;
  window.CursorAt(1, 700, 540);  // on the thumb at 532
  window.MouseButtonAt(2, 0, true);
  // Far above the track, so the thumb has to stop at its upper limit.
  window.CursorAt(4, 700, 0);
  window.At(6, [&](plat::HeadlessWindow&) { dragged = ThumbY(); });
  window.MouseButtonAt(7, 0, false);
  window.MouseButtonAt(9, 1, true);
  BacklogView();
  EXPECT_EQ(dragged, kBacklogThumbTop);
}

TEST_F(BacklogViewTest, AMenuRequestWaitsForTheScreenToGo) {
  BacklogList.Append({"一行", "V001"});
  const int base = ViewCount();
  window.At(4, [](plat::HeadlessWindow&) { RequestWord = 1; });
  // No input closes the screen here; the request alone ends the call.
  EXPECT_THROW(BacklogView(), ScriptException);
  EXPECT_EQ(ViewCount(), base);
}

}  // namespace
