// The window root: which runs of tiles reach the window canvas, and when.
#include "paint/window_root.h"

#include <gtest/gtest.h>

#include "paint_fixture.h"
#include "platform/headless/captured_canvas.h"

namespace plat {
// Both operators sit in plat, beside BlitRecord, so that argument-dependent lookup finds them from
// inside std::vector's comparison and gtest's printer. Moved to the unnamed namespace below, the
// vector comparisons would not compile.
static bool operator==(const BlitRecord& a, const BlitRecord& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
static std::ostream& operator<<(std::ostream& os, const BlitRecord& b) {
  return os << "(" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}
}  // namespace plat

namespace {

using plat::BlitRecord;

class WindowRootTest : public testing::Test {
 protected:
  // The first paint uses up the dirt of the new tile map, and ClearBlits drops its record, so a
  // test starts with clean tiles and sees only blits it caused.
  WindowRootTest() {
    EXPECT_EQ(root.Attach(&canvas), 1);
    root.SetBackgroundColor(0xFF000000);
    EXPECT_EQ(root.Paint(nullptr, false), 1);
    canvas.ClearBlits();
  }
  // Returns the blits of this one paint. Paint's own result goes to last_result, because a paint
  // with nothing to do and a failed one both give an empty list.
  std::vector<BlitRecord> PaintBlits(bool full = false) {
    canvas.ClearBlits();
    last_result = root.Paint(nullptr, full);
    return canvas.Blits();
  }
  // The canvas stands before the root because members are destroyed in reverse order: the root
  // holds a pointer to it and must go first.
  plat::CapturedCanvas canvas;
  WindowRoot root;
  int last_result = 0;
};

TEST_F(WindowRootTest, AttachTakesTheClientSizeAndRefusesASecondWindow) {
  EXPECT_EQ(root.GetRect(), (Rect{0, 0, 800, 600}));
  ASSERT_NE(root.Tiles(), nullptr);
  // Tiles are 32 x 8 here: 800 / 32 = 25 columns and 600 / 8 = 75 rows. The strip is 20 tiles wide
  // and one tile high.
  EXPECT_EQ(root.Tiles()->Columns(), 25);
  EXPECT_EQ(root.Tiles()->Rows(), 75);
  ASSERT_NE(root.Strip(), nullptr);
  EXPECT_EQ(root.Strip()->Width(), 640);
  EXPECT_EQ(root.Strip()->Height(), 8);
  plat::CapturedCanvas other;
  EXPECT_EQ(root.Attach(&other), 0);
  EXPECT_EQ(root.Window(), &canvas);
}

TEST_F(WindowRootTest, AOnePixelChangeRepaintsOneTile) {
  SolidNode dot(&root, {0, 0, 1, 1}, 0xFF123456);
  dot.SetPos(100, 83);  // column 3, row 10
  // Uses up the dirt from adding and moving the node, so that the Invalidate below is the only
  // cause of the blit.
  root.Paint(nullptr, false);
  dot.Invalidate(nullptr);
  EXPECT_EQ(PaintBlits(), (std::vector<BlitRecord>{{96, 80, 32, 8}}));
  EXPECT_EQ(canvas.Pixel(100, 83), 0xFF123456u);
  // With no dirt left nothing is blitted, yet Paint still returns 1.
  EXPECT_EQ(PaintBlits(), std::vector<BlitRecord>{});
  EXPECT_EQ(last_result, 1);
}

TEST_F(WindowRootTest, RunJoining) {
  struct Case {
    const char* name;
    std::vector<int> columns;  // dirty columns of tile row 4
    std::vector<BlitRecord> blits;
  };
  // Joining depends on the parity of the clean column between two dirty ones. For {0, 2} column 1
  // is drawn along, giving 3 * 32 = 96 pixels; for {1, 3} column 2 is even and splits the run. A
  // whole row of 25 tiles breaks into 20 + 5, that is 640 + 160 pixels.
  const Case cases[] = {
      {"a clean odd column joins", {0, 2}, {{0, 32, 96, 8}}},
      {"a clean even column does not", {1, 3}, {{32, 32, 32, 8}, {96, 32, 32, 8}}},
      {"a gap of two stays", {0, 3}, {{0, 32, 32, 8}, {96, 32, 32, 8}}},
      {"runs hold at most 20 tiles", {}, {{0, 32, 640, 8}, {640, 32, 160, 8}}},
      {"joined at the right edge", {22, 24}, {{704, 32, 96, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.columns.empty()) {
      root.Tiles()->SetDirty({0, 32, 800, 40});
    } else {
      // One pixel inside the tile is enough to mark it: column 3 gives x 101 to 102 and y 33 to
      // 34, in row 4.
      for (int col : c.columns) root.Tiles()->SetDirty({col * 32 + 5, 33, col * 32 + 6, 34});
    }
    // The paint also cleans the tiles, so no case inherits dirt from the one before.
    EXPECT_EQ(PaintBlits(), c.blits);
  }
}

TEST_F(WindowRootTest, AFullRepaintIs75RowsOfTwoBlitsWithoutUpdateHooks) {
  SolidNode node(&root, {0, 0, 10, 10}, 0xFFFFFFFF);
  root.Paint(nullptr, false);
  int updates = node.updates;
  std::vector<BlitRecord> blits = PaintBlits(true);
  ASSERT_EQ(blits.size(), 150u);
  for (int row = 0; row < 75; ++row) {
    EXPECT_EQ(blits[2 * row], (BlitRecord{0, row * 8, 640, 8}));
    EXPECT_EQ(blits[2 * row + 1], (BlitRecord{640, row * 8, 160, 8}));
  }
  // The full paint left the counter alone; the ordinary paint that follows calls Update once,
  // though nothing was invalidated in between.
  EXPECT_EQ(node.updates, updates);
  root.Paint(nullptr, false);
  EXPECT_EQ(node.updates, updates + 1);
}

TEST_F(WindowRootTest, ResizingKeepsTheMapForTheSameSizeAndRepaintsEverything) {
  TileMap* map = root.Tiles();
  root.OnWindowResized(800, 600);
  EXPECT_EQ(root.Tiles(), map);
  // The map object is kept for an unchanged size, but all its tiles are dirty again: 75 rows of
  // two blits.
  EXPECT_EQ(PaintBlits().size(), 150u);
  root.OnWindowResized(640, 480);
  ASSERT_NE(root.Tiles(), nullptr);
  EXPECT_EQ(root.Tiles()->Columns(), 20);
  EXPECT_EQ(root.Tiles()->Rows(), 60);
  // 640 pixels fit the strip exactly, so each of the 60 rows needs one blit, not two.
  EXPECT_EQ(PaintBlits().size(), 60u);
}

TEST_F(WindowRootTest, DirtBeyondTheWindowIsClamped) {
  SolidNode big(&root, {0, 0, 100, 100}, 0xFF00FF00);
  // The node reaches to 860, 680, beyond the right and bottom edges. Moving it to -50, -50 then
  // leaves 49, 49 as its last visible pixel.
  big.SetPos(760, 580);
  root.Paint(nullptr, false);
  big.SetPos(-50, -50);
  std::vector<BlitRecord> blits = PaintBlits();
  ASSERT_FALSE(blits.empty());
  for (const BlitRecord& b : blits) {
    EXPECT_GE(b.x, 0);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.x + b.w, 800);
    EXPECT_LE(b.y + b.h, 600);
  }
  EXPECT_EQ(canvas.Pixel(49, 49), 0xFF00FF00u);
  bool old_area_repainted = false;  // the node's old, clipped area
  // One blit has to cover x 760 to the right edge and y 580 to 584, the top tile row of the area
  // the node left.
  for (const BlitRecord& b : blits)
    old_area_repainted |= b.x <= 760 && b.x + b.w == 800 && b.y <= 580 && b.y + b.h >= 584;
  EXPECT_TRUE(old_area_repainted);
  EXPECT_EQ(canvas.Pixel(770, 590), 0xFF000000u);
  // Rectangles wholly outside mark nothing; they are not pulled in to the nearest edge tile.
  root.Tiles()->SetDirty({-100, -100, -1, -1});
  root.Tiles()->SetDirty({900, 0, 1000, 8});
  EXPECT_FALSE(root.Tiles()->AnyDirty());
}

TEST_F(WindowRootTest, DirtyBoundsHoldEveryDirtyTileClampedToTheMap) {
  TileMap& map = *root.Tiles();
  EXPECT_EQ(map.DirtyBounds(), Rect{});
  map.SetDirty({100, 83, 101, 84});
  map.SetDirty({5, 200, 40, 201});
  // The first rectangle lies in the tile 96 to 128 by 80 to 88, the second in columns 0 and 1 of
  // row 25, y 200 to 208. The bounds are the union of whole tiles, not of the rectangles.
  EXPECT_EQ(map.DirtyBounds(), (Rect{0, 80, 128, 208}));
  map.SetDirty({790, 590, 900, 700});
  EXPECT_EQ(map.DirtyBounds(), (Rect{0, 80, 800, 600}));
  PaintBlits();
  EXPECT_EQ(map.DirtyBounds(), Rect{});
  map.MarkAll();
  EXPECT_EQ(map.DirtyBounds(), (Rect{0, 0, 800, 600}));
}

TEST_F(WindowRootTest, TilesMarkedByAFailedPaintAreDrawnNextTime) {
  SolidNode dot(&root, {0, 0, 1, 1}, 0xFF0000FF);
  dot.SetPos(5, 5);
  root.Paint(nullptr, false);
  dot.Invalidate(nullptr);
  canvas.SetFailPaint(true);
  // The failed paint returns 0 and keeps the tile marked, so the next paint draws it without a new
  // Invalidate.
  EXPECT_EQ(PaintBlits(), std::vector<BlitRecord>{});
  EXPECT_EQ(last_result, 0);
  canvas.SetFailPaint(false);
  EXPECT_EQ(PaintBlits(), (std::vector<BlitRecord>{{0, 0, 32, 8}}));
}

TEST_F(WindowRootTest, AfterTheWindowIsGonePaintWithoutACanvasFails) {
  root.OnWindowDestroyed();
  EXPECT_EQ(root.Window(), nullptr);
  EXPECT_EQ(root.Paint(nullptr, false), 0);
  EXPECT_EQ(root.Detach(), nullptr);
}

TEST_F(WindowRootTest, TileSizeAndTilingOff) {
  root.SetTileSize(10, 3);  // rounded up to 16 x 4; the strip follows
  EXPECT_EQ(root.TileWidth(), 16);
  EXPECT_EQ(root.TileHeight(), 4);
  EXPECT_EQ(root.Strip()->Height(), 4);
  EXPECT_EQ(root.Tiles()->Columns(), 50);
  std::vector<BlitRecord> blits = PaintBlits(true);
  // 600 / 4 = 150 rows, and 800 pixels still need two strips of at most 640, hence 300 blits.
  ASSERT_EQ(blits.size(), 300u);
  EXPECT_EQ(blits[1], (BlitRecord{640, 0, 160, 4}));

  root.SetTiling(false);  // no map: the whole root in strip-sized chunks, dirt or not
  EXPECT_EQ(root.Tiles(), nullptr);
  blits = PaintBlits(true);
  ASSERT_EQ(blits.size(), 300u);
  EXPECT_EQ(blits.back(), (BlitRecord{640, 596, 160, 4}));
  root.SetTiling(true);
  ASSERT_NE(root.Tiles(), nullptr);
  EXPECT_EQ(PaintBlits().size(), 300u);  // a new map starts all dirty
}

TEST_F(WindowRootTest, ARootIsNeverAChild) {
  PaintNode other;
  EXPECT_EQ(root.SetParent(&other), nullptr);
  EXPECT_EQ(root.Parent(), nullptr);
}

}  // namespace
