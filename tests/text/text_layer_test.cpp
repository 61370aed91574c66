// The text layer: construction, fonts and sizes, the glyph kinds, typing with
// per-character waits through the frame pump, and the click-wait task.
#include "text/text_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/exception_handle.h"
#include "tests/paint/paint_fixture.h"
#include "tests/support/pump_fixture.h"
#include "text/glyph_list.h"
#include "text/text_layer_hooks.h"
#include "widget/image_view.h"
#include "widget/node_view.h"

namespace {

// Tests the text layer from its defaults up to timed typing and the click-wait task. Print and
// PrintString feed glyph entries to the layer and pump frames while a character waits, so
// window.Frame() measures the waiting time at 16 ms a frame. ClickWaitTest adds a parent view for
// the icon and fake services for the system picture and the streams. Those hooks are global and
// capture the fixture, so TearDown resets them before the base fixture is torn down.
class TextLayerTest : public PumpedTest {
 protected:
  void TearDown() override {
    TextLayerHooks() = TextLayerServices{};
    PumpedTest::TearDown();
  }
  // A list of n double-byte characters.
  static std::unique_ptr<GlyphCode[]> Chars(int n) {
    // The extra entry stays as constructed, which is kGlyphEnd, and so ends the list.
    auto list = std::make_unique<GlyphCode[]>(size_t(n) + 1);
    for (int i = 0; i < n; ++i) list[i].Set(kGlyphChar, 0x82A0);
    return list;
  }
};

TEST_F(TextLayerTest, StartsTransparentInBoldShadowWithTheDefaultFont) {
  TextLayer layer(64, 48);
  EXPECT_EQ(layer.Width(), 64);
  EXPECT_EQ(layer.Height(), 48);
  EXPECT_EQ(layer.GetStyle(), kStyleBold | kStyleShadow);
  EXPECT_EQ(layer.GetTextColor(), 0xFFFFFFFFu);
  EXPECT_EQ(layer.GetShadowColor(), 0xFF000000u);
  EXPECT_EQ(layer.GetOutlineColor(), 0xFF000000u);
  FontSize size;
  EXPECT_EQ(layer.GetFontSize(size).cx, 16);
  EXPECT_EQ(size.cy, 16);
  EXPECT_EQ(layer.State().area, (Rect{0, 0, 64, 48}));
  EXPECT_EQ(layer.GetCanvasNode().GetDrawParams().flags, DRAW_SRCALPHA);
  EXPECT_TRUE(layer.Canvas().AntiAlias());
  ASSERT_TRUE(layer.Font());
  EXPECT_STREQ(layer.Font()->log_font.face_name, "ＭＳ ゴシック");
  // In a GDI font a negative height asks for the character height without the internal leading, so
  // -16 means characters of 16 pixels.
  EXPECT_EQ(layer.Font()->log_font.height, -16);
  EXPECT_EQ(layer.Canvas().Font(), layer.Font());
  EXPECT_EQ(PixelOf(layer.Canvas(), 10, 10), 0u);
}

TEST_F(TextLayerTest, SetFontSetsSizeAndPitchAndKeepsTheCanvasFontValid) {
  TextLayer layer(64, 48);
  // The second argument is the space added between lines: size 32 with 3 gives the pitch of 35
  // checked below.
  EXPECT_EQ(layer.SetFont(32, 3, nullptr), 3);
  FontSize size;
  layer.GetFontSize(size);
  EXPECT_EQ(size.cx, 32);
  EXPECT_EQ(size.cy, 35);
  EXPECT_EQ(layer.Canvas().Font(), layer.Font());
  EXPECT_EQ(layer.Font()->log_font.height, -32);
  layer.SetFont(20, 0, "ＭＳ 明朝");
  EXPECT_STREQ(layer.Font()->log_font.face_name, "ＭＳ 明朝");
  // The pitch is now 20 + 0, and the cursor starts on the first line, so the new line lies at 20.
  EXPECT_EQ(layer.NewLine(), 20);
}

TEST_F(TextLayerTest, ClearFillsAndKeepsTheCursor) {
  TextLayer layer(16, 16);
  layer.SetCursor(5, 7);
  layer.Clear(0x80112233);
  Point p;
  EXPECT_EQ(layer.GetCursor(p), (Point{5, 7}));
  EXPECT_EQ(PixelOf(layer.Canvas(), 15, 15), 0x80112233u);
}

// Bold is bit 1, shadow 2 and outline 4. Value 5 for bold turns 0x8 into 0x9, so a nonzero value
// just sets the bit, and the other bits stay as they were. Kinds that are not styles leave the
// word alone.
TEST_F(TextLayerTest, StyleKindsTouchOnlyTheirOwnBit) {
  struct Case {
    int32_t kind;
    intptr_t value;
    uint32_t before, after;
  } cases[] = {
      {kGlyphBold, 0, 0x7, 0x6},    {kGlyphShadow, 0, 0x7, 0x5}, {kGlyphOutline, 0, 0x7, 0x3},
      {kGlyphBold, 5, 0x8, 0x9},    {kGlyphShadow, 1, 0x0, 0x2}, {kGlyphOutline, 1, 0x1, 0x5},
      {3, 1, 0x3, 0x3},             {10, 1, 0x3, 0x3},           {kGlyphText, 0, 0x3, 0x3},
  };
  for (const Case& c : cases) {
    TextLayer layer(16, 16);
    layer.SetStyle(c.before);
    layer.PutGlyph(nullptr, GlyphCode(c.kind, c.value));
    EXPECT_EQ(layer.GetStyle(), c.after) << "kind " << c.kind << " value " << c.value;
  }
  TextLayer layer(16, 16);
  layer.PutGlyph(nullptr, GlyphCode(kGlyphDelay, 40));
  layer.PutGlyph(nullptr, GlyphCode(kGlyphColor, 0xFF00FF00));
  layer.PutGlyph(nullptr, GlyphCode(kGlyphDelayOn, 1));
  EXPECT_EQ(layer.char_delay, 40u);
  EXPECT_EQ(layer.GetTextColor(), 0xFF00FF00u);
  EXPECT_TRUE(layer.delay_on);
}

TEST_F(TextLayerTest, NoDelayOrDelayOffTypesWithoutPumping) {
  TextLayer layer(200, 40);
  auto list = Chars(5);
  layer.Print(nullptr, 0xFFFFFFFF, 0, list.get(), nullptr, 0);
  EXPECT_EQ(window.Frame(), 0);
  EXPECT_EQ(layer.State().cursor_x, 80);
  // A delay of 50 is set but switched off, so the next character must not pump a frame.
  layer.delay_on = false;
  layer.char_delay = 50;
  layer.PutGlyph(nullptr, GlyphCode(kGlyphChar, 'a'));
  EXPECT_EQ(window.Frame(), 0);
  EXPECT_NE(PixelOf(layer.Canvas(), 1, 1) >> 24, 0u);  // ink of the first character
}

TEST_F(TextLayerTest, TypingRepaintsOnlyTheChangedRect) {
  PaintNode screen;
  const Rect whole{0, 0, 800, 600};
  screen.SetRect(&whole);
  TextLayer layer(200, 40);
  layer.GetCanvasNode().SetParent(&screen);
  RecordingSink sink;
  // The first collection takes the changes left from building the layer, so that the second holds
  // just those of the typed character.
  screen.CollectDirty(sink, false);
  sink.rects.clear();
  layer.SetCursor(16, 0);
  layer.PutGlyph(nullptr, GlyphCode(kGlyphChar, 0x82A0));
  screen.CollectDirty(sink, false);
  Rect all{};
  for (const Rect& r : sink.rects) UnionRect(all, all, r);
  EXPECT_EQ(all, (Rect{16, 0, 34, 17}));  // bold and shadow: size + 2 by pitch + 1
}

int g_calls = 0;
// Adds the argument instead of 1, so the total also shows that Print passes its last parameter on
// to the callback.
void CountCall(intptr_t argument) { g_calls += int(argument); }

TEST_F(TextLayerTest, EachCharacterWaitsItsDelayUntilAClickFinishesThePage) {
  TextLayer layer(400, 40);
  auto list = Chars(10);
  g_calls = 0;
  window.MouseButtonAt(4, 0, true);
  // 48 ms at 16 ms a frame: the first character waits three frames; the
  // second sees the click in its second frame, and the rest see it too.
  layer.Print(nullptr, 0xFFFFFFFF, 48, list.get(), CountCall, 1);
  // Three frames for the first character and two for the second make 5; the other eight add none.
  EXPECT_EQ(window.Frame(), 5);
  EXPECT_EQ(layer.State().cursor_x, 160);
  // The callback still runs for characters whose wait was cut off by the click.
  EXPECT_EQ(g_calls, 10);
}

TEST_F(TextLayerTest, HeldSkipKeysTypeWithoutWaiting) {
  TextLayer layer(400, 40);
  auto list = Chars(6);
  window.SetKey(0x2A, true);  // left Shift
  layer.Print(nullptr, 0xFFFFFFFF, 100, list.get(), nullptr, 0);
  // Without the key, 100 ms would take 7 frames for each of the six characters.
  EXPECT_LE(window.Frame(), 1);
  EXPECT_EQ(layer.State().cursor_x, 96);
}

[[noreturn]] void Unwind(intptr_t) { throw ScriptException{0}; }

TEST_F(TextLayerTest, ACallbackUnwindsThePrint) {
  TextLayer layer(400, 40);
  EXPECT_THROW(layer.PrintString(nullptr, 0xFFFFFFFF, 20, "ab", Unwind, 0), ScriptException);
  // The callback runs after its character is drawn and the cursor moved, so 'a' has advanced 8
  // pixels and 'b' was not reached.
  EXPECT_EQ(layer.State().cursor_x, 8);  // the first character was typed
}

TEST_F(TextLayerTest, PrintClearsTheSpareWordsAndTheEventCallback) {
  TextLayer layer(400, 40);
  layer.State().spare[0] = layer.State().spare[1] = 9;
  // A nonzero answer to the before event makes the typewriter skip the character. The cursor
  // checked at the end has moved, so Print must drop this callback before it types.
  layer.State().callback = [](TypewriterState*, int32_t, DibImage*, uint32_t) -> int32_t { return 1; };
  layer.PrintString(nullptr, 0xFF0000FF, 0, "a\nb", nullptr, 0);
  EXPECT_EQ(layer.GetStateWord(), 0);
  EXPECT_EQ(layer.State().spare[0], 0);
  EXPECT_EQ(layer.State().callback, nullptr);
  EXPECT_EQ(layer.GetTextColor(), 0xFF0000FFu);
  Point p;
  EXPECT_EQ(layer.GetCursor(p), (Point{8, 16}));
}

// The click-wait, under a parent view, with the system picture's icons.
class ClickWaitTest : public TextLayerTest {
 protected:
  void SetUp() override {
    TextLayerTest::SetUp();
    system_image.Create(128, -32);
    TextLayerHooks().SystemImage = [this] { return &system_image; };
    // Plays the part of a voice: channel 3 alone can be playing, and the test ends it by clearing
    // the flag.
    TextLayerHooks().IsStreamPlaying = [this](int32_t channel) { return channel == 3 && voice_playing; };
    TextLayerHooks().StopStream = [this](int32_t channel) { stopped.push_back(channel); };
    layer = new TextLayer(100, 50);
    parent.AddChild(layer);
    layer->SetPosInt({20, 30});
  }
  // The task adds its icon as the last child of the parent, so this finds it only while such a
  // task exists.
  ImageView* Icon() { return dynamic_cast<ImageView*>(parent.LastChild()); }

  DibImage system_image{32};
  NodeView parent;
  TextLayer* layer = nullptr;
  bool voice_playing = false;
  std::vector<int32_t> stopped;
};

TEST_F(ClickWaitTest, IconAnimatesEvery100MsAndALeftClickEnds) {
  OwnedAct task(layer->CreateClickWaitTask(1, -1));
  ImageView* icon = Icon();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(static_cast<Node*>(icon), static_cast<Node*>(layer));
  // The icon sits at the bottom right corner of the layer: 20 + 100 = 120 and 30 + 50 = 80.
  EXPECT_EQ(icon->Position()[0], 120.0f);
  EXPECT_EQ(icon->Position()[1], 80.0f);
  EXPECT_EQ(icon->GetImageNode().GetRect(), (Rect{64, 16, 80, 32}));
  EXPECT_EQ(icon->GetImageNode().GetDrawParams().flags, DRAW_SRCALPHA);
  std::vector<int32_t> lefts;
  for (int i = 0; i < 14; ++i) {  // 16 ms frames: a new icon frame every 7th
    PumpFrame();
    UpdateAct(task.Get());
    lefts.push_back(icon->GetImageNode().GetRect().left);
  }
  // Six frames are 96 ms, still short of 100; the seventh makes 112 ms and moves on to the next
  // 16-pixel cell.
  EXPECT_EQ(lefts[5], 64);
  EXPECT_EQ(lefts[6], 80);
  EXPECT_EQ(lefts[13], 96);
  window.SetMouseButton(0, true);
  PumpFrame();
  UpdateAct(task.Get());
  // The click sets status 2 first, and the task finishes on the update after it, which also hides
  // the icon.
  EXPECT_EQ(task.Get()->status, 2);
  UpdateAct(task.Get());
  EXPECT_TRUE(task.Finished());
  EXPECT_FALSE(icon->IsShown());
}

TEST_F(ClickWaitTest, WaitClickReturnsTheClick) {
  window.MouseButtonAt(3, 0, true);
  EXPECT_EQ(uint32_t(layer->WaitClick(0, -1)) & kButtonMouseLeft, kButtonMouseLeft);
  EXPECT_EQ(parent.LastChild(), static_cast<Node*>(layer));  // the icon is gone with the task
}

TEST_F(ClickWaitTest, SkipKeysEndAfterTheSkipWaitOrDoNothing) {
  struct Case {
    uint32_t skip_wait;
    // A skip wait of 160 ms fills 10 of the 12 frames. A wait of 0 turns the skip keys off; it
    // does not mean skipping at once.
    int32_t frames_to_end;  // -1: still waiting after 40 frames
  } cases[] = {{160, 12}, {0, -1}};
  for (const Case& c : cases) {
    layer->skip_wait = c.skip_wait;
    // The right button is still held from the case before, so the input is cleared and the button
    // released before the next task is made.
    ClearInput();
    window.SetMouseButton(1, false);
    OwnedAct task(layer->CreateClickWaitTask(0, -1));
    window.SetMouseButton(1, true);  // the right button
    int frames = 0;
    while (!task.Finished() && frames < 40) {
      PumpFrame();
      UpdateAct(task.Get());
      ++frames;
    }
    EXPECT_EQ(task.Finished() ? frames : -1, c.frames_to_end) << "skip wait " << c.skip_wait;
  }
}

TEST_F(ClickWaitTest, AVoiceEndsTheWaitOnlyWhenItPlayedAtTheStart) {
  {
    // Whether the voice counts is settled when the task is created: the flag is still false here,
    // so five updates leave the task waiting.
    OwnedAct task(layer->CreateClickWaitTask(0, 3));  // not playing: ignored
    voice_playing = false;
    for (int i = 0; i < 5; ++i) UpdateAct(task.Get());
    EXPECT_EQ(task.Get()->status, 0);
  }
  voice_playing = true;
  OwnedAct task(layer->CreateClickWaitTask(0, 3));
  UpdateAct(task.Get());
  EXPECT_EQ(task.Get()->status, 0);
  voice_playing = false;
  // The first update notices that the voice has ended and the second finishes the task, the same
  // two steps as after a click.
  UpdateAct(task.Get());
  UpdateAct(task.Get());
  EXPECT_TRUE(task.Finished());
  // The start value of -5 shows that the message really wrote a result, and the 0 it writes means
  // there was no click.
  int32_t result = -5;
  SendActMessage(task.Get(), 7, 0, reinterpret_cast<intptr_t>(&result));
  EXPECT_EQ(result, 0);
  // One entry for both tasks together: the wait that ignored its voice did not stop the stream.
  EXPECT_EQ(stopped, (std::vector<int32_t>{3}));
}

}  // namespace
