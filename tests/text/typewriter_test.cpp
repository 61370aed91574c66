// The typewriter with the box font: wrapping at the fixed widths, newlines and
// scrolling, the strokes of each style and the changed rectangles.
#include "text/typewriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dib/dib_image.h"
#include "dib/gdi_font.h"
#include "platform/headless/font_fake.h"
#include "tests/paint/paint_fixture.h"

namespace {

// Types characters into small images through TypewriterPutChar and checks the cursor, the events,
// the pixels and the changed rect. The state carries the area, the colors, the style and a
// callback; Record is that callback and writes to the fixture's list through a global pointer
// which SetUp must set first. Put wraps one call and hands back the changed rect. The cursor is
// counted from the corner of the area, not of the image.
struct Event {
  int32_t event;
  uint32_t code;
  bool operator==(const Event&) const = default;
};
std::vector<Event>* g_events = nullptr;
int32_t g_skip_answer = 0;

int32_t Record(TypewriterState*, int32_t event, DibImage*, uint32_t code) {
  g_events->push_back({event, code});
  // The skip answer goes to the before event alone; the other events get 0.
  return event == kTypeBefore ? g_skip_answer : 0;
}

class TypewriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events = &events;
    g_skip_answer = 0;
  }
  // A top-down 32-bit image with the box font of the state's size.
  std::unique_ptr<DibImage> MakeImage(int32_t w, int32_t h, int32_t char_size) {
    auto image = std::make_unique<DibImage>(32);
    // The negative height makes the rows run from top to bottom.
    EXPECT_EQ(image->Create(w, -h), 1);
    // The image is given a plain pointer, so the fixture keeps the font alive; the unique_ptr
    // keeps its address fixed when the vector grows.
    fonts.push_back(std::make_unique<GdiFont>("x", -char_size));
    image->SetFont(fonts.back().get());
    return image;
  }
  int32_t Put(DibImage& image, TypewriterState& s, uint32_t code, Rect* dirty_out = nullptr) {
    // Starts empty, so an empty rect afterwards means that the call changed nothing on the image.
    Rect dirty{};
    TypewriterPutChar(image, s, code, dirty);
    if (dirty_out) *dirty_out = dirty;
    return s.cursor_x;
  }

  plat::FakeFontBackend fake;
  std::vector<std::unique_ptr<GdiFont>> fonts;
  std::vector<Event> events;
};

TEST_F(TypewriterTest, InitGivesTheDefaults) {
  TypewriterState s;
  s.cursor_x = 5;
  s.style = 3;
  s.Init();
  EXPECT_EQ(s.area, Rect{});
  EXPECT_EQ(s.text_color, 0xFFFFFFFFu);
  EXPECT_EQ(s.shadow_color, 0xFF000000u);
  EXPECT_EQ(s.outline_color, 0xFF000000u);
  EXPECT_EQ(s.char_size, 16);
  EXPECT_EQ(s.line_pitch, 16);
  EXPECT_EQ(s.style, 0u);
  EXPECT_EQ(s.callback, nullptr);
}

TEST_F(TypewriterTest, WrapsAtTheFixedWidths) {
  auto image = MakeImage(800, 64, 16);
  TypewriterState s;
  s.area = {0, 0, 800, 64};
  s.callback = Record;
  // 50 characters of 16 pixels end exactly at 800; touching the edge is not yet a wrap.
  for (int i = 0; i < 50; ++i) Put(*image, s, 0x82A0);
  EXPECT_EQ(s.cursor_x, 800);
  EXPECT_EQ(s.cursor_y, 0);
  Put(*image, s, 0x82A0);  // 800 + 16 > 800
  EXPECT_EQ(s.cursor_x, 16);
  EXPECT_EQ(s.cursor_y, 16);
  EXPECT_EQ(std::count(events.begin(), events.end(), Event{kTypeWrapped, 0x82A0}), 1);

  // A single byte advances by half the size, rounded toward zero; it wraps
  // when 8 more pixels do not fit, whatever the size.
  struct Case {
    int32_t size, start_x, expected_x, expected_y;
  } cases[] = {{16, 0, 8, 0}, {17, 0, 8, 0}, {17, 792, 800, 0}, {17, 793, 8, 17}, {40, 793, 20, 40}};
  // From 792 a single byte ends at 792 + 8 = 800 and stays; from 793 it would end at 801 and wraps
  // to the next line, where size 17 advances by 17 / 2 = 8. Size 40 advances by 20, though its
  // wrap test still uses 8.
  for (const Case& c : cases) {
    auto img = MakeImage(800, 100, c.size);
    TypewriterState t;
    t.area = {0, 0, 800, 100};
    t.char_size = t.line_pitch = c.size;
    t.cursor_x = c.start_x;
    Put(*img, t, 'a');
    EXPECT_EQ(t.cursor_x, c.expected_x) << c.size << " from " << c.start_x;
    EXPECT_EQ(t.cursor_y, c.expected_y) << c.size << " from " << c.start_x;
  }
}

TEST_F(TypewriterTest, NewLineThenScrollWithTheNextCharacter) {
  auto image = MakeImage(64, 32, 16);
  TypewriterState s;
  s.area = {0, 0, 64, 32};
  s.callback = Record;
  s.text_color = 0xFF0000FF;
  Put(*image, s, 0x82A0);                  // line 0
  // From 60 a single byte would not fit in 64, so a wrap test applied to the newline would move
  // down two lines instead of one.
  s.cursor_x = 60;
  Put(*image, s, '\n');                    // no wrap test for the newline
  EXPECT_EQ(s.cursor_x, 0);
  EXPECT_EQ(s.cursor_y, 16);
  s.text_color = 0xFF00FF00;
  Put(*image, s, 0x82A0);                  // line 1
  Rect dirty;
  Put(*image, s, '\n', &dirty);            // y reaches the height: no scroll yet
  EXPECT_EQ(s.cursor_y, 32);
  EXPECT_EQ(dirty, Rect{});
  EXPECT_EQ(PixelOf(*image, 0, 16), 0xFF00FF00u);

  events.clear();
  s.text_color = 0xFFFF0000;
  Put(*image, s, 0x82A0, &dirty);
  // The scroll comes between the before event and the drawing, so a callback sees the character
  // announced while the old lines are still in place.
  EXPECT_EQ(events, (std::vector<Event>{{kTypeBefore, 0x82A0}, {kTypeScroll, 0}, {kTypeDrawn, 0x82A0}}));
  // The scroll takes one pitch off the cursor, 32 - 16, and the character lands on the last line.
  EXPECT_EQ(s.cursor_y, 16);
  EXPECT_EQ(dirty, (Rect{0, 0, 64, 32}));     // the whole image
  EXPECT_EQ(PixelOf(*image, 0, 0), 0xFF00FF00u);   // line 1 moved up
  EXPECT_EQ(PixelOf(*image, 0, 16), 0xFFFF0000u);  // the new character
  // x 20 lies right of the 16-pixel character, in the strip that the scroll uncovered.
  EXPECT_EQ(PixelOf(*image, 20, 16), 0u);          // the rest of the strip is clear
  EXPECT_EQ(std::count(events.begin(), events.end(), Event{kTypeWrapped, '\n'}), 0);
}

TEST_F(TypewriterTest, ScrollStaysInsideTheArea) {
  auto image = MakeImage(40, 40, 8);
  image->FillRect(0, 0, 40, 40, 0xFF123456);
  TypewriterState s;
  // The pitch is larger than the area is high, so a scroll leaves none of the old content, and it
  // must clear 8 rows and not 16.
  s.area = {10, 10, 30, 18};  // 8 high, pitch 16
  s.char_size = 8;
  s.line_pitch = 16;
  // The cursor already stands at the area's height, so the next character, even a newline, has to
  // scroll before anything else.
  s.cursor_y = 8;
  Rect dirty;
  Put(*image, s, '\n', &dirty);  // scrolls first, draws nothing
  EXPECT_EQ(dirty, (Rect{10, 10, 30, 18}));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool in_area = x >= 10 && x < 30 && y >= 10 && y < 18;
      ASSERT_EQ(PixelOf(*image, x, y), in_area ? 0u : 0xFF123456u) << x << "," << y;
    }
}

TEST_F(TypewriterTest, SkippedByTheBeforeEvent) {
  auto image = MakeImage(64, 32, 16);
  TypewriterState s;
  s.area = {0, 0, 64, 32};
  s.callback = Record;
  g_skip_answer = 1;
  Rect dirty;
  Put(*image, s, 0x82A0, &dirty);
  // A skipped character neither moves the cursor nor sends a drawn event.
  EXPECT_EQ(s.cursor_x, 0);
  EXPECT_EQ(dirty, Rect{});
  EXPECT_EQ(events, (std::vector<Event>{{kTypeBefore, 0x82A0}}));
}

// Each style against its strokes drawn by hand, and its changed rect.
TEST_F(TypewriterTest, StylesDrawTheirStrokesInOrder) {
  constexpr uint32_t kText = 0xFFFFFFFF, kShadow = 0xFF0000FF, kOutline = 0xFF00FF00;
  struct Stroke {
    int32_t dx, dy;
    uint32_t color;
  };
  struct Case {
    uint32_t style;
    std::vector<Stroke> strokes;
    Rect changed;  // relative to (x0, y0)
  };
  // These lists hold the strokes in drawing order. The outline is the eight neighbours of the
  // character, row by row, without the centre.
  std::vector<Stroke> outline8, shadow_block;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx || dy) outline8.push_back({dx, dy, kOutline});
  // With an outline the shadow grows to a 3 by 3 block around (1, 1): its centre is drawn first,
  // then the eight places around it.
  shadow_block.push_back({1, 1, kShadow});
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 3; ++dx)
      if (dx != 1 || dy != 1) shadow_block.push_back({dx, dy, kShadow});
  auto join = [](std::vector<Stroke> a, const std::vector<Stroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Bold repeats the character one pixel to the right, so the outline gains a column at 2 and the
  // shadow block one at 3.
  const std::vector<Stroke> bold_outline = {{2, -1, kOutline}, {2, 0, kOutline}, {2, 1, kOutline}};
  const std::vector<Stroke> bold_shadow = {{3, 0, kShadow}, {3, 1, kShadow}, {3, 2, kShadow}};
  // The changed rect is the 16 by 16 cell widened by the outermost strokes. Style 7 reaches from
  // -1 to 3 across and from -1 to 2 down, which gives {-1, -1, 16 + 3, 16 + 2}. Bit 8 draws the
  // outline without the text itself, so styles 8 and 0xA have no stroke in the text color.
  const Case cases[] = {
      {0, {{0, 0, kText}}, {0, 0, 16, 16}},
      {1, {{0, 0, kText}, {1, 0, kText}}, {0, 0, 17, 16}},
      {3, {{1, 1, kShadow}, {2, 1, kShadow}, {0, 0, kText}, {1, 0, kText}}, {0, 0, 18, 17}},
      {8, outline8, {-1, -1, 17, 17}},
      {4, join(outline8, {{0, 0, kText}}), {-1, -1, 17, 17}},
      {5, join(join(outline8, bold_outline), {{0, 0, kText}, {1, 0, kText}}), {-1, -1, 18, 17}},
      {0xA, join(shadow_block, outline8), {-1, -1, 18, 18}},
      {0x7, join(join(join(join(shadow_block, bold_shadow), outline8), bold_outline), {{0, 0, kText}, {1, 0, kText}}),
       {-1, -1, 19, 18}},
  };
  for (const Case& c : cases) {
    auto typed = MakeImage(40, 40, 16);
    auto expected = MakeImage(40, 40, 16);
    TypewriterState s;
    s.area = {4, 6, 40, 40};
    s.style = c.style;
    s.text_color = kText;
    s.shadow_color = kShadow;
    s.outline_color = kOutline;
    Rect dirty;
    Put(*typed, s, 0x82A0, &dirty);
    // Later strokes cover earlier ones where they overlap, so the order of the list matters; 4 and
    // 6 are the corner of the area.
    for (const Stroke& st : c.strokes) expected->DrawTextColor(4 + st.dx, 6 + st.dy, nullptr, "\x82\xa0", st.color);
    Rect changed = c.changed;
    OffsetRect(changed, 4, 6);
    EXPECT_EQ(dirty, changed) << "style " << c.style;
    // Bold, shadow and outline widen the drawing but not the advance, so the next character may
    // overlap their edge.
    EXPECT_EQ(s.cursor_x, 16);
    // The whole image is compared, so a stray pixel outside the changed rect fails as well.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(PixelOf(*typed, x, y), PixelOf(*expected, x, y)) << "style " << c.style << " at " << x << "," << y;
  }
}

}  // namespace
