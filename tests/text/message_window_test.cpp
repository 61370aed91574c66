// The message window: its parts, the wipe and fade frame counts, the odd
// opacity, windows too small to wipe, and CloseAndWait unwinding.
#include "text/message_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/exception_handle.h"
#include "tests/paint/paint_fixture.h"
#include "tests/support/pump_fixture.h"
#include "widget/act_internal.h"

namespace {

// Drives message windows through opening and closing, and checks the frame counts, the strips
// shown and the state left behind. StartOpen and StartClose return a task that Run or a loop
// updates until it finishes, whereas CloseAndWait pumps frames by itself. FreeActRecords empties
// the shared ACT pool and refills it to count the free records, so equal counts before and after
// show that no task was leaked.
int FreeActRecords() {
  std::vector<ACT*> taken;
  while (ACT* a = AllocAct()) taken.push_back(a);
  for (ACT* a : taken) ReturnActToPool(a);
  return int(taken.size());
}

class MessageWindowTest : public PumpedTest {
 protected:
  // Updates the task until it finishes; the number of updates.
  static int Run(ACT* task, std::vector<Rect>* strips = nullptr, MessageWindow* w = nullptr) {
    OwnedAct guard(task);
    int updates = 0;
    // The cap turns a task that never finishes into a wrong count instead of a hang.
    while (!guard.Finished() && updates < 1000) {
      UpdateAct(task);
      ++updates;
      if (strips) strips->push_back(w->Background().GetCanvasNode().GetRect());
    }
    return updates;
  }
};

TEST_F(MessageWindowTest, BackgroundThenTextInsideTheMargins) {
  MessageWindow w(800, 200, 30, 34, 20, 40);
  EXPECT_EQ(w.FirstChild(), static_cast<Node*>(&w.Background()));
  EXPECT_EQ(w.LastChild(), static_cast<Node*>(&w.Text()));
  // The margins come in the order left, right, top, bottom: 800 - 30 - 34 = 736 wide and 200 - 20
  // - 40 = 140 high.
  EXPECT_EQ(w.Text().Width(), 736);
  EXPECT_EQ(w.Text().Height(), 140);
  EXPECT_EQ(w.Text().Position()[0], 30.0f);
  EXPECT_EQ(w.Text().Position()[1], 20.0f);
  const DrawParams& p = w.Background().GetCanvasNode().GetDrawParams();
  EXPECT_EQ(p.flags, DRAW_SRCALPHA | DRAW_OPACITY);
  EXPECT_EQ(p.opacity, 128u);
  // The pixels themselves are opaque black; the see-through look comes from the draw opacity of
  // 128.
  EXPECT_EQ(PixelOf(w.Background().Canvas(), 799, 199), 0xFF000000u);
  EXPECT_EQ(w.effect, 0);
  EXPECT_EQ(w.base_delay, 0u);
}

TEST_F(MessageWindowTest, OpeningAnOpenAndClosingAClosedWindowFinishAtOnce) {
  for (int32_t effect : {0, 1, 2, 3}) {
    MessageWindow w(100, 50, 0, 0, 0, 0);
    w.effect = effect;
    OwnedAct open(w.StartOpen());  // shown from the start
    EXPECT_TRUE(open.Finished()) << effect;
    w.Hide();
    OwnedAct close(w.StartClose());
    EXPECT_TRUE(close.Finished()) << effect;
    EXPECT_FALSE(w.IsShown());
  }
}

TEST_F(MessageWindowTest, NoEffectSwitchesTheWindowAtOnce) {
  MessageWindow w(100, 50, 0, 0, 0, 0);
  w.Hide();
  OwnedAct open(w.StartOpen());
  EXPECT_TRUE(open.Finished());
  EXPECT_TRUE(w.IsShown());
  EXPECT_TRUE(w.Text().IsShown());
  OwnedAct close(w.StartClose());
  EXPECT_TRUE(close.Finished());
  EXPECT_FALSE(w.IsShown());
  // The text keeps its own shown flag after a close, so showing the window again brings the text
  // back with it.
  EXPECT_TRUE(w.Text().IsShown());
}

TEST_F(MessageWindowTest, WipesGrowFromAndShrinkToTheCentre) {
  struct Case {
    int32_t effect, width, height;
    Rect first, last_shown;
    float first_pos;
  } cases[] = {
      {kEffectWipeHorizontal, 800, 200, {399, 0, 401, 200}, {0, 0, 800, 200}, 399},
      {kEffectWipeHorizontal, 799, 200, {399, 0, 400, 200}, {0, 0, 799, 200}, 399},
      {kEffectWipeVertical, 800, 200, {0, 99, 800, 101}, {0, 0, 800, 200}, 99},
  };
  for (const Case& c : cases) {
    MessageWindow w(c.width, c.height, 10, 10, 10, 10);
    w.effect = c.effect;
    w.Hide();
    ACT* open = w.StartOpen();
    EXPECT_FALSE(w.Text().IsShown());
    // This first update is made by hand to look at the starting strip, two pixels wide around the
    // centre of 800 (399 to 401) and one pixel for the odd 799.
    UpdateAct(open);
    EXPECT_EQ(w.Background().GetCanvasNode().GetRect(), c.first) << c.width;
    const int axis = c.effect == kEffectWipeVertical ? 1 : 0;
    EXPECT_EQ(w.Background().Position()[axis], c.first_pos);
    EXPECT_TRUE(w.IsShown());
    std::vector<Rect> strips;
    // The 1 stands for the update already made above. Run also takes over the task, so open must
    // not be used after this.
    EXPECT_EQ(1 + Run(open, &strips, &w), c.effect == kEffectWipeVertical ? 14 : 51) << c.width;
    EXPECT_EQ(strips.back(), c.last_shown);
    EXPECT_EQ(w.Background().Position()[axis], 0.0f);
    EXPECT_TRUE(w.Text().IsShown());

    strips.clear();
    const int updates = Run(w.StartClose(), &strips, &w);
    EXPECT_EQ(updates, c.effect == kEffectWipeVertical ? 14 : 51) << c.width;
    // The last update of a close hides the window and puts the full rect back, so the strip
    // recorded after it is the whole window and not the narrowest one.
    EXPECT_EQ(strips.back(), (c.effect == kEffectWipeVertical ? Rect{0, 0, 800, 200} : Rect{0, 0, c.width, 200}));
    EXPECT_FALSE(w.IsShown());
    EXPECT_TRUE(w.Text().IsShown());
    EXPECT_EQ(w.Background().Position()[axis], 0.0f);
  }
}

TEST_F(MessageWindowTest, WindowsTooSmallToWipeEnd) {
  // These widths are no larger than the two-pixel starting strip, so the wipe has nothing to grow
  // through and must still end.
  for (int32_t width : {0, 1, 2}) {
    MessageWindow w(width, 20, 0, 0, 0, 0);
    EXPECT_EQ(w.Background().GetCanvasNode().GetRect().Width(), width);
    w.effect = kEffectWipeHorizontal;
    w.Hide();
    EXPECT_LE(Run(w.StartOpen()), 2) << width;
    EXPECT_TRUE(w.IsShown());
    EXPECT_LE(Run(w.StartClose()), 2) << width;
    EXPECT_FALSE(w.IsShown());
  }
}

TEST_F(MessageWindowTest, FadesCountTwoPerFrameAndEndFromOddOpacities) {
  struct Case {
    uint32_t opacity;
    // A fade takes half the opacity, rounded up, plus one update: 128 gives 64 + 1, 127 also gives
    // 64 + 1, 1 gives 1 + 1 and 0 gives 1.
    int open_updates, close_updates;
  } cases[] = {{128, 65, 65}, {127, 65, 65}, {1, 2, 2}, {0, 1, 1}};
  for (const Case& c : cases) {
    MessageWindow w(100, 50, 0, 0, 0, 0);
    w.effect = kEffectFade;
    w.SetOpacity(c.opacity);
    EXPECT_EQ(Run(w.StartClose()), c.close_updates) << c.opacity;
    EXPECT_FALSE(w.IsShown());
    EXPECT_EQ(w.Opacity(), c.opacity);  // restored for the next open
    std::vector<uint32_t> seen;
    OwnedAct open(w.StartOpen());
    int updates = 0;
    while (!open.Finished() && updates < 1000) {
      UpdateAct(open.Get());
      seen.push_back(w.Opacity());
      ++updates;
    }
    EXPECT_EQ(updates, c.open_updates) << c.opacity;
    // The first update of an open shows the window at opacity 0, which is the extra one in the
    // count.
    EXPECT_EQ(seen.front(), 0u);
    // From 127 the steps run 0, 2, up to 126 and then stop at 127, without passing the target.
    EXPECT_EQ(w.Opacity(), c.opacity);
    EXPECT_TRUE(w.Text().IsShown());
  }
}

TEST_F(MessageWindowTest, OpacityChangesRepaintTheBackground) {
  PaintNode screen;
  const Rect whole{0, 0, 800, 600};
  screen.SetRect(&whole);
  MessageWindow w(100, 50, 0, 0, 0, 0);
  w.GetPaintNode().SetParent(&screen);
  RecordingSink sink;
  // This collects what building the window marked as changed, so that the next collection holds
  // just the effect of SetOpacity.
  screen.CollectDirty(sink, false);
  sink.rects.clear();
  w.SetOpacity(64);
  screen.CollectDirty(sink, false);
  Rect all{};
  // The union is compared, so the test does not depend on how the changed area is split into
  // rects.
  for (const Rect& r : sink.rects) UnionRect(all, all, r);
  EXPECT_EQ(all, (Rect{0, 0, 100, 50}));
}

TEST_F(MessageWindowTest, CloseAndWaitPumpsEachUpdateAndFreesItsTaskWhenUnwound) {
  MessageWindow w(100, 50, 0, 0, 0, 0);
  w.effect = kEffectFade;
  const int free_before = FreeActRecords();
  w.CloseAndWait();
  // The default opacity of 128 needs 65 updates, and one frame is pumped for each.
  EXPECT_EQ(window.Frame(), 65);
  EXPECT_FALSE(w.IsShown());
  EXPECT_EQ(FreeActRecords(), free_before);

  w.Show();
  // The second close starts at frame 65, so frame 70 falls in the middle of its fade; the request
  // makes the pump throw there.
  window.At(70, [](plat::HeadlessWindow&) { RequestWord = 1; });
  EXPECT_THROW(w.CloseAndWait(), ScriptException);
  // The task was still running when the exception passed through, so its record must have been
  // given back during unwinding.
  EXPECT_EQ(FreeActRecords(), free_before);
}

}  // namespace
