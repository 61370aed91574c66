// The yes/no box's hit table and hover colours, the notice's wait for the
// release and its time, and both boxes taken down by a menu request.
#include <gtest/gtest.h>

#include "base/exception_handle.h"
#include "script/screens/notice_box.h"
#include "script/screens/yes_no_box.h"
#include "tests/script/game_screen_fixture.h"
#include "text/text_layer.h"

namespace {

// The colour of a label's pixel in the text canvas, told apart by its channels.
char LabelColour(const DibImage& image, int32_t x, int32_t y) {
  const uint8_t* p = image.PixelAt(x, y);  // B, G, R, A
  if (p[2] > 200 && p[1] > 200 && p[0] > 200) return 'w';
  if (p[2] > 200 && p[1] < 50 && p[0] < 50) return 'r';
  return '?';
}

using BoxesTest = GameScreenTest;

TEST_F(BoxesTest, OnlyAClickOnALabelAnswers) {
  const int base = ViewCount();
  struct Case {
    int x, y;
    bool answer;
  } cases[] = {{320, 200, true}, {304, 190, true}, {450, 225, false}, {400, 229, false}};
  for (const Case& c : cases) {
    const int start = window.Frame();
    ClickAt(start + 1, 380, 200);   // between the labels: nothing
    ClickAt(start + 5, 300, 200);   // left of "はい": nothing
    ClickAt(start + 9, 320, 189);   // above it: nothing
    ClickAt(start + 13, c.x, c.y);
    EXPECT_EQ(YesNoBox("質問"), c.answer) << c.x;
    EXPECT_EQ(window.Frame(), start + 14 + 1) << c.x;  // answered at the press
    EXPECT_EQ(ViewCount(), base);
  }
}

TEST_F(BoxesTest, TheLabelUnderThePointerTurnsRed) {
  char yes_over_yes = 0, no_over_yes = 0, yes_over_no = 0, no_over_no = 0;
  auto label_pixels = [](char& yes, char& no) {
    auto* layer = dynamic_cast<TextLayer*>(MainView()->LastChild());
    ASSERT_NE(layer, nullptr);
    yes = LabelColour(layer->Canvas(), 270, 60);
    no = LabelColour(layer->Canvas(), 370, 60);
  };
  window.CursorAt(1, 320, 200);
  window.At(3, [&](plat::HeadlessWindow&) { label_pixels(yes_over_yes, no_over_yes); });
  window.CursorAt(3, 420, 200);  // straight from "はい" to "いいえ"
  window.At(5, [&](plat::HeadlessWindow&) { label_pixels(yes_over_no, no_over_no); });
  ClickAt(6, 420, 200);
  EXPECT_FALSE(YesNoBox("質問"));
  EXPECT_EQ(yes_over_yes, 'r');
  EXPECT_EQ(no_over_yes, 'w');
  EXPECT_EQ(yes_over_no, 'w');
  EXPECT_EQ(no_over_no, 'r');
}

TEST_F(BoxesTest, NoticeWaitsForTheReleaseThenItsTime) {
  const int base = ViewCount();
  window.SetMouseButton(0, true);  // the click that opened it is still held
  int shown = 0;
  window.At(20, [&](plat::HeadlessWindow& w) {
    shown = ViewCount() - base;
    w.SetMouseButton(0, false);
  });
  const uint32_t start = window.Now();
  NoticeBox("セーブしました", 2000);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(ViewCount(), base);
  const uint32_t released = 20 * 16;
  EXPECT_GE(window.Now() - start, released + 2000);
  EXPECT_LE(window.Now() - start, released + 2000 + 3 * 16);
}

TEST_F(BoxesTest, ADecidePressEndsTheNoticeEarly) {
  ClickAt(10, 400, 300);
  const uint32_t start = window.Now();
  NoticeBox("セーブしました", 2000);
  EXPECT_LT(window.Now() - start, 20u * 16);
}

TEST_F(BoxesTest, AMenuRequestTakesTheBoxesDown) {
  const int base = ViewCount();
  window.At(5, [](plat::HeadlessWindow&) { RequestWord = 1; });
  EXPECT_THROW(YesNoBox("質問"), ScriptException);
  EXPECT_EQ(ViewCount(), base);
  window.At(window.Frame() + 5, [](plat::HeadlessWindow&) { RequestWord = 1; });
  EXPECT_THROW(NoticeBox("お知らせ", 2000), ScriptException);
  EXPECT_EQ(ViewCount(), base);
}

}  // namespace
