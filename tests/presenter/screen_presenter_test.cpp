// The screen presenter: dirty rects of moved, shown and changed sprites, the
// frame-skip countdown, repaint into the canvas and copies to the target.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless/captured_present_target.h"
#include "presenter/blit_tables.h"
#include "presenter/render_bitmap.h"
#include "presenter/screen_presenter.h"
#include "widget/matrix4.h"

namespace scr {
namespace {

// Copies the slots in list order, empty ones included, so the comparisons below also check the
// order in which rects were added.
std::vector<Rect> Rects(const DirtyRectList& list) {
  std::vector<Rect> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// A 16 x 16 source of one opaque colour.
RenderBitmapPtr SolidSource(uint16_t colour, int32_t size = 16) {
  RenderBitmapPtr b(CreateRenderBitmap(16));
  b->Create(size, size);
  b->Fill(nullptr, colour, 255);
  // Filling marks the whole bitmap as changed; without this reset a new source would report its
  // own pixels as a pending repaint.
  b->ResetDirty();
  return b;
}

// Sprites and layers are created with new and handed to screen_, which then owns them, so a test
// must not delete them with its own smart pointer.
class PresenterTest : public testing::Test {
 protected:
  void SetUp() override {
    ForceNoSimdForTesting(false);
    InitBlitters();
    InitMatrixStack(128);
    // The identity matrix makes sprite positions plain screen pixels, with no offset left over
    // from an earlier test.
    SharedCurrentMatrix() = Matrix4::Identity();
    screen_.CreateCanvas(200, 150);
    screen_.DirtyList().Reset(1);
  }
  void TearDown() override {
    screen_.Close();  // deletes the children, as the screen's Delete does
    FreeMatrixStack();
  }

  // Collects into the screen's list in separate mode and returns the rects.
  std::vector<Rect> Collect() {
    DirtyRectList& list = screen_.DirtyList();
    // The list is emptied first, so the result holds this collection alone. The sprites stay dirty
    // until Commit, which makes the new rects the old ones and clears the flags.
    list.Reset(1);
    screen_.OnMessage(kMsgCollectDirty, 0, reinterpret_cast<intptr_t>(&list));
    return Rects(list);
  }
  void Commit() { screen_.OnMessage(kMsgCommit, 0, 0); }

  Screen16 screen_{nullptr, nullptr};
};

TEST_F(PresenterTest, SpriteRectFollowsItsHotSpotAndMoves) {
  RenderBitmapPtr source = SolidSource(0x7C00);
  const SpriteFrame frame{16, 16, 8, 8, {0, 0, 16, 16}};
  auto* sprite = new Sprite(source.get(), &frame, 0);
  screen_.AddChild(sprite);
  sprite->SetPos(100.0f, 100.0f);
  // The hot spot (8, 8) sits at (100, 100), so the rect starts at 92 and ends at 92 + 16 = 108.
  EXPECT_EQ(Collect(), (std::vector<Rect>{{92, 92, 108, 108}}));
  Commit();
  EXPECT_EQ(sprite->DirtyFlags(), 0u);
  EXPECT_EQ(sprite->OldRect(), (Rect{92, 92, 108, 108}));
  EXPECT_TRUE(Collect().empty());  // clean

  sprite->SetPos(110.0f, 90.0f);
  // A move reports two rects: the old one, so that what was drawn there is erased, then the new
  // one.
  EXPECT_EQ(Collect(), (std::vector<Rect>{{92, 92, 108, 108}, {102, 82, 118, 98}}));
  Commit();
  EXPECT_EQ(sprite->OldRect(), (Rect{102, 82, 118, 98}));

  // A moved layer moves its sprites with it.
  auto* layer = new Layer;
  screen_.AddChild(layer);
  RenderBitmapPtr small = SolidSource(0x001F, 4);
  auto* inner = new Sprite(small.get(), nullptr, 0);
  layer->AddChild(inner);
  inner->SetPos(5.0f, 6.0f);
  layer->SetPos(20.0f, 30.0f);
  // Called for its side effect: collecting computes the new rects, which are read just below. The
  // position adds up through the layer: 20 + 5 and 30 + 6.
  Collect();
  EXPECT_EQ(inner->NewRect(), (Rect{25, 36, 29, 40}));

  // Hit test: inside the computed rect only.
  for (const auto& [p, want] : {std::pair{Point{102, 82}, 1}, {Point{117, 97}, 1}, {Point{118, 90}, 0},
                                {Point{101, 90}, 0}, {Point{5, 5}, 0}}) {
    Point q = p;
    int32_t hit = 0;
    EXPECT_EQ(sprite->OnMessage(kMsgHitTest, reinterpret_cast<intptr_t>(&q), reinterpret_cast<intptr_t>(&hit)), want)
        << p.x << "," << p.y;
  }

  // The integer form moves it the same way.
  Commit();
  sprite->SetPosInt(Point{120, 100});
  EXPECT_EQ(Collect(), (std::vector<Rect>{{102, 82, 118, 98}, {112, 92, 128, 108}}));
}

TEST_F(PresenterTest, ChangedSourcePixelsRepaintOnlyTheirPart) {
  RenderBitmapPtr source = SolidSource(0x03E0, 32);
  const SpriteFrame frame{16, 16, 0, 0, {8, 8, 24, 24}};
  auto* sprite = new Sprite(source.get(), &frame, 0);
  screen_.AddChild(sprite);
  sprite->SetPos(50.0f, 40.0f);
  Collect();
  Commit();
  const Rect changed{10, 12, 30, 14};  // partly outside the frame
  source->AddDirty(&changed);
  // The changed rect is cut to the frame, {10, 12, 24, 14}, then shifted by the frame's origin (8,
  // 8) and the sprite's position (50, 40): 10 - 8 + 50 = 52 and 12 - 8 + 40 = 44.
  EXPECT_EQ(Collect(), (std::vector<Rect>{{52, 44, 66, 46}}));
  Commit();
  // Commit also resets the source's dirty rect; otherwise the same pixels would be repainted on
  // each pass.
  EXPECT_EQ(source->Dirty(), Rect{});
  const Rect outside{0, 0, 4, 4};
  source->AddDirty(&outside);
  EXPECT_TRUE(Collect().empty());
  // Changed pixels from left of and above the frame: the part inside it is
  // repainted where it shows.
  Commit();
  const Rect before{0, 0, 12, 12};
  source->AddDirty(&before);
  // The part inside the frame is {8, 8, 12, 12}, which shows at the sprite's own corner.
  EXPECT_EQ(Collect(), (std::vector<Rect>{{50, 40, 54, 44}}));
}

TEST_F(PresenterTest, ShowingAndClosingInvalidate) {
  RenderBitmapPtr source = SolidSource(0x7FFF);
  auto* sprite = new Sprite(source.get(), nullptr, 0);
  screen_.AddChild(sprite);
  sprite->SetPos(10.0f, 10.0f);
  Collect();
  Commit();
  sprite->Hide();
  EXPECT_EQ(Collect(), (std::vector<Rect>{{10, 10, 26, 26}}));  // the old rect only
  Commit();
  sprite->Show();
  // A sprite that was hidden has nothing to erase, so only its new rect is reported.
  EXPECT_EQ(Collect(), (std::vector<Rect>{{10, 10, 26, 26}}));
  Commit();
  // Delete adds the sprite's rect straight to the screen's own list, without a collect message, so
  // that list has to be empty beforehand.
  screen_.DirtyList().Reset(1);
  sprite->Delete();
  EXPECT_EQ(Rects(screen_.DirtyList()), (std::vector<Rect>{{10, 10, 26, 26}}));
}

TEST_F(PresenterTest, PaintRepaintsOnEveryReloadPlusOnethCall) {
  plat::CapturedPresentTarget target(200, 150);
  DrawContext context;
  context.target = &target;
  screen_.SetFrameSkip(0, 2);
  std::vector<int> painted;
  for (int call = 1; call <= 7; ++call) {
    const int before = target.Passes();
    screen_.Paint(&context);
    if (target.Passes() != before) painted.push_back(call);
  }
  // The countdown starts at 0, so call 1 paints and reloads it with 2. Calls 2 and 3 use that up,
  // and call 4 paints again.
  EXPECT_EQ(painted, (std::vector<int>{1, 4, 7}));
}

TEST_F(PresenterTest, PaintDirtyFillsPaintsAndPresents) {
  plat::CapturedPresentTarget target(200, 150);
  RenderBitmapPtr source = SolidSource(0x7C00, 10);
  auto* sprite = new Sprite(source.get(), nullptr, 0);
  screen_.AddChild(sprite);
  sprite->SetPos(20.0f, 30.0f);
  screen_.DirtyList().Reset(0);
  screen_.PaintDirty(&target, true, nullptr);
  EXPECT_EQ(target.Copies(), (std::vector<plat::PresentCopy>{{0, 0, 200, 150}}));
  EXPECT_EQ(target.Pixel(20, 30), 0xFFFF0000u);
  EXPECT_EQ(target.Pixel(29, 39), 0xFFFF0000u);
  // Pixel (30, 39) lies just right of the 10 x 10 sprite. The background reaches the target as
  // opaque black, although the canvas below stores it with the transparent flag.
  EXPECT_EQ(target.Pixel(30, 39), 0xFF000000u);
  uint16_t outside;
  std::memcpy(&outside, screen_.Canvas()->PixelAddress(0, 0), 2);
  EXPECT_EQ(outside, 0x8000);  // transparent black

  // Paint to window after a commit: the given rect only.
  Commit();
  target.ClearCopies();
  screen_.DirtyList().Reset(0);
  const Rect rect{5, 5, 15, 25};
  EXPECT_EQ(screen_.OnMessage(kMsgPaintToWindow, reinterpret_cast<intptr_t>(&rect), reinterpret_cast<intptr_t>(&target)),
            1);
  // The rect's edges become a position and a size: 15 - 5 = 10 wide and 25 - 5 = 20 high.
  EXPECT_EQ(target.Copies(), (std::vector<plat::PresentCopy>{{5, 5, 10, 20}}));
}

TEST_F(PresenterTest, CanvasLifetime) {
  RenderBitmap* first = screen_.Canvas();
  // This extra reference keeps the old canvas alive through CreateCanvas, so that its count can
  // still be read afterwards.
  first->AddRef();
  screen_.CreateCanvas(40, 30);
  EXPECT_EQ(first->RefCount(), 1u);  // the screen let go of it
  first->Release();
  EXPECT_EQ(screen_.ViewRect(), (Rect{0, 0, 40, 30}));
  const Rect corner{38, 28, 40, 30};
  screen_.Canvas()->Fill(&corner, 0x1234, 255);
  RenderBitmapPtr copy(screen_.Snapshot());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), screen_.Canvas());
  EXPECT_EQ(copy->Bounds(), (Rect{0, 0, 40, 30}));
  screen_.Canvas()->Fill(nullptr, 0x7FFF, 255);  // the copy keeps what the canvas held
  uint16_t pixel[2];
  std::memcpy(&pixel[0], copy->PixelAddress(39, 29), 2);
  std::memcpy(&pixel[1], copy->PixelAddress(37, 29), 2);
  EXPECT_EQ(pixel[0], 0x1234);
  // Column 37 is just left of the filled corner and still 0, as the new canvas started.
  EXPECT_EQ(pixel[1], 0);
  EXPECT_TRUE(ScreenKeepsSystemCursor());
  EXPECT_EQ(screen_.CursorSprite(), nullptr);
  SelectScreenSpriteFrame(screen_, 1);  // no cursor: nothing happens
}

TEST_F(PresenterTest, CursorSpriteTakesTheSelectedFrame) {
  RenderBitmapPtr cursor = SolidSource(0x7FFF, 128);
  {
    Screen16 with_cursor(cursor.get(), nullptr);
    // The answer is shared by all screens: the fixture's screen_ has no cursor, yet creating one
    // that has turns it false.
    EXPECT_FALSE(ScreenKeepsSystemCursor());
    Sprite* sprite = with_cursor.CursorSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Params().flags, uint32_t(BLIT_SRCTRANSPARENT));
    SelectScreenSpriteFrame(with_cursor, 2);
    EXPECT_EQ(sprite->Frame().hot_x, 8);
    // Selecting 2 moves the source rect to the last 16 x 16 cell of the top row in the 128-pixel
    // sheet.
    EXPECT_EQ(sprite->Frame().source, (Rect{112, 0, 128, 16}));
    SelectScreenSpriteFrame(with_cursor, 3);  // no such row
    // An unknown selection is ignored and the previous frame stays in place.
    EXPECT_EQ(sprite->Frame().source, (Rect{112, 0, 128, 16}));
  }
  Screen16 without(nullptr, nullptr);
  EXPECT_TRUE(ScreenKeepsSystemCursor());
}

}  // namespace
}  // namespace scr
