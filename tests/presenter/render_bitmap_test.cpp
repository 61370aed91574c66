// Render bitmaps: creation, reference counts, the dirty rect, blit dispatch
// and clipping, fills, opacity and duplication, at both depths.
#include "tests/presenter/presenter_fixture.h"

namespace scr {
namespace {

using testing::MakeBitmap;
using testing::PixelAt;
using testing::ScreenTest;
using testing::SetPixel;

TEST_F(ScreenTest, CreateRenderBitmapKnowsTwoDepths) {
  RenderBitmapPtr b16(CreateRenderBitmap(16)), b32(CreateRenderBitmap(32));
  ASSERT_TRUE(b16 && b32);
  EXPECT_EQ(b16->Depth(), 16);
  EXPECT_EQ(b32->Depth(), 32);
  // The factory only fixes the depth; pixels come with Create.
  EXPECT_FALSE(b16->HasPixels());
  EXPECT_EQ(CreateRenderBitmap(24), nullptr);
  ASSERT_TRUE(b16->Create(30, -20));
  // A negative height selects top-down rows, but the bounds carry its absolute value.
  EXPECT_EQ(b16->Bounds(), (Rect{0, 0, 30, 20}));
  EXPECT_TRUE(b16->Dirty() == Rect{});
  EXPECT_FALSE(b16->Create(0, 5));
  // The refused size still replaces the 30 x 20 one, so bounds alone do not tell whether there are
  // pixels.
  EXPECT_EQ(b16->Bounds(), (Rect{0, 0, 0, 5}));
}

TEST_F(ScreenTest, AFailedCreateKeepsItsBoundsAndDrawsNothing) {
  for (const int depth : {16, 32}) {
    RenderBitmapPtr none(CreateRenderBitmap(depth));
    // One past the limit is refused before any drawing, and the bounds still report the requested
    // size with the height made positive. Each call below must therefore notice the absent pixels
    // itself instead of trusting the bounds.
    EXPECT_FALSE(none->Create(kMaxBitmapDimension + 1, -4));
    EXPECT_EQ(none->Bounds(), (Rect{0, 0, kMaxBitmapDimension + 1, 4}));
    EXPECT_FALSE(none->HasPixels());
    RenderBitmapPtr real = MakeBitmap(depth, 4, 4, 0x1234);
    none->Fill(nullptr, 0x7FFF, 255);
    none->SetOpacity(nullptr, 0);
    // A blit to or from a bitmap without pixels counts as done with nothing to draw and returns 1,
    // while DrawQuad below refuses such a source with 0.
    EXPECT_EQ(none->Blit(0, 0, real.get(), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(real->Blit(0, 0, none.get(), nullptr, nullptr, nullptr), 1);
    const Corner quad[4] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    EXPECT_EQ(real->DrawQuad(quad, none.get(), quad, nullptr, nullptr), 0);
    EXPECT_EQ(PixelAt(*real, 3, 3), 0x1234u);
  }
}

TEST_F(ScreenTest, ReleaseDeletesAtTheLastReference) {
  // A raw pointer is used because the object starts with one reference and deletes itself when the
  // last goes; an owning pointer would release it once more.
  RenderBitmap* b = CreateRenderBitmap(16);
  EXPECT_EQ(b->AddRef(), 2u);
  EXPECT_EQ(b->AddRef(), 3u);
  EXPECT_EQ(b->Release(), 2u);
  EXPECT_EQ(b->Release(), 1u);
  EXPECT_EQ(b->Release(), 0u);  // deleted; the sanitizer build checks nothing leaks
}

TEST_F(ScreenTest, AddDirtyGrowsInsideTheBounds) {
  RenderBitmapPtr b = MakeBitmap(16, 20, 10);
  const Rect partly_out{15, 5, 40, 30};
  b->AddDirty(&partly_out);
  // The right edge 40 is cut to 20 and the bottom 30 to 10 before the rect is stored.
  EXPECT_EQ(b->Dirty(), (Rect{15, 5, 20, 10}));
  const Rect other{1, 2, 3, 4};
  b->AddDirty(&other);
  // The two rects do not touch, so the single dirty rect grows to their common hull, including
  // pixels nobody reported.
  EXPECT_EQ(b->Dirty(), (Rect{1, 2, 20, 10}));
  // Null stands for the whole bitmap.
  b->AddDirty(nullptr);
  EXPECT_EQ(b->Dirty(), b->Bounds());
}

// Results of the dispatch per depth: empty cells, a null source, sources and
// masks that do not fit.
TEST_F(ScreenTest, BlitResults) {
  for (int depth : {16, 32}) {
    SCOPED_TRACE(depth);
    RenderBitmapPtr dst = MakeBitmap(depth, 8, 8), src = MakeBitmap(depth, 4, 4, 0x1234);
    RenderBitmapPtr other = MakeBitmap(depth == 16 ? 32 : 16, 4, 4);
    BlitParams p;
    EXPECT_EQ(dst->Blit(0, 0, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(dst->Blit(0, 0, other.get(), nullptr, nullptr, nullptr), 0);
    p.flags = depth == 16 ? 0x0E : 0x06;  // empty cell
    // At 32 bits a valid mask is supplied, so the 0 below comes from the empty cell and not from a
    // missing mask.
    if (depth == 32) p.mask = src.get();
    EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, nullptr, &p), 0);
    EXPECT_EQ(PixelAt(*dst, 0, 0), 0u);
    for (uint32_t op : {5u, 6u}) {
      // Op 6 is the empty cell at 32 bits, already checked above with a mask, so the mask rules
      // are tried on op 5 alone there.
      if (depth == 32 && op == 6) continue;
      p = BlitParams{};
      p.flags = op;
      EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, nullptr, &p), 0) << "no mask";
      p.mask = other.get();
      EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, nullptr, &p), 0) << "mask of the other depth";
    }
    // Result 1 means the request was valid, not that pixels changed: a blit clipped away entirely
    // returns 1 and leaves the dirty rect empty, whereas 0 means it was refused.
    EXPECT_EQ(dst->Blit(100, 100, src.get(), nullptr, nullptr, nullptr), 1) << "nothing left";
    EXPECT_TRUE(dst->Dirty() == Rect{});
    EXPECT_EQ(dst->Blit(2, 3, src.get(), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(PixelAt(*dst, 2, 3), 0x1234u);
    EXPECT_EQ(PixelAt(*dst, 5, 6), 0x1234u);
    EXPECT_EQ(PixelAt(*dst, 6, 6), 0u);
    // The 4 x 4 source at (2, 3) ends at 2 + 4 and 3 + 4; right and bottom are exclusive, which is
    // why (6, 6) above is still 0.
    EXPECT_EQ(dst->Dirty(), (Rect{2, 3, 6, 7}));
  }
}

// The invert words the blit derives from BLIT_INVERTMASK reach the
// routine, and the caller's block stays as it was: a second blit with it
// draws the same.
TEST_F(ScreenTest, BlitWorksOnAPrivateCopyOfTheParameters) {
  RenderBitmapPtr src = MakeBitmap(16, 4, 4, 0x7FFF), mask = MakeBitmap(16, 4, 4, 31);
  BlitParams p;
  p.flags = uint32_t(PixelOp::MaskFade) | BLIT_INVERTMASK;
  p.level = 0x10020;  // 32: the mask decides, and inverted it keeps the destination
  p.mask = mask.get();
  const BlitParams before = p;
  for (int i = 0; i < 2; ++i) {
    // Each round starts from a fresh destination, so a different second result could only come
    // from a change left behind in p.
    RenderBitmapPtr dst = MakeBitmap(16, 4, 4, 0x1234);
    EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, nullptr, &p), 1);
    EXPECT_EQ(PixelAt(*dst, 3, 3), 0x1234u) << i;
    EXPECT_EQ(p.flags, before.flags);
    EXPECT_EQ(p.level, before.level);
    EXPECT_EQ(p.invert, 0u);
  }
}

TEST_F(ScreenTest, BlitClipsToClipBoundsAndSource) {
  RenderBitmapPtr dst = MakeBitmap(32, 10, 10, 0xAA), src = MakeBitmap(32, 6, 6, 0x11);
  const Rect huge{-1000, -1000, 1000, 1000};
  const Rect src_rect{-3, -3, 20, 20};  // larger than the source
  EXPECT_EQ(dst->Blit(-2, 7, src.get(), &src_rect, &huge, nullptr), 1);
  // Destination (u, v) reads source (u + 2 - 3, v - 7 - 3): the source covers u 1..6, v 10..: nothing.
  EXPECT_TRUE(dst->Dirty() == Rect{});
  EXPECT_EQ(dst->Blit(-2, 0, src.get(), &src_rect, &huge, nullptr), 1);
  // With y at 0 the destination (u, v) reads source (u - 1, v - 3). The 6 x 6 source thus covers u
  // 1..6 and v 3..8, although both the source rect and the clip reach far beyond it.
  EXPECT_EQ(dst->Dirty(), (Rect{1, 3, 7, 9}));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 1 && x < 7 && y >= 3 && y < 9;
      ASSERT_EQ(PixelAt(*dst, x, y), inside ? 0x11u : 0xAAu) << x << "," << y;
    }
  }
  const Rect clip{0, 0, 2, 10};
  dst->Fill(nullptr, 0, 255);
  EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, &clip, nullptr), 1);
  // The clip's right edge 2 is exclusive: column 1 is drawn and column 2 keeps the fill.
  EXPECT_EQ(PixelAt(*dst, 1, 5), 0x11u);
  EXPECT_EQ(PixelAt(*dst, 2, 5), 0u);
}

TEST_F(ScreenTest, MaskCutsTheBlitToItsBounds) {
  RenderBitmapPtr dst = MakeBitmap(16, 8, 8), src = MakeBitmap(16, 8, 8, 0x7FFF), mask = MakeBitmap(16, 3, 2, 31);
  BlitParams p;
  p.flags = uint32_t(PixelOp::MaskCut) | uint32_t(AlphaMode::Union) << 4;
  p.level = 32;
  p.mask = mask.get();
  EXPECT_EQ(dst->Blit(1, 1, src.get(), nullptr, nullptr, &p), 1);
  // Source and destination would allow 7 x 7 pixels from (1, 1), but the mask has only 3 x 2, so
  // the drawn area ends at 1 + 3 and 1 + 2. Nothing is read past the mask's edge.
  EXPECT_EQ(dst->Dirty(), (Rect{1, 1, 4, 3}));
}

TEST_F(ScreenTest, Blend32LevelShortcuts) {
  RenderBitmapPtr dst = MakeBitmap(32, 3, 2, 0x00102030), src = MakeBitmap(32, 3, 2, 0x80FF8000);
  BlitParams p;
  p.flags = uint32_t(PixelOp::Blend);
  p.level = 0;
  EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, nullptr, &p), 1);
  EXPECT_EQ(PixelAt(*dst, 0, 0), 0x00102030u);
  // Level 0 returns success without touching a pixel, so nothing is reported as dirty.
  EXPECT_TRUE(dst->Dirty() == Rect{});
  p.level = 256;
  EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, nullptr, &p), 1);
  EXPECT_EQ(PixelAt(*dst, 2, 1), 0x80FF8000u) << "a copy, T included";
  // Without the shortcut level 0 still writes the Source row's T.
  dst->Fill(nullptr, 0x102030, 255);
  // The fill with alpha 255 left T at 0, so the 0x80 expected below can only have come from the
  // source, while the colour 0x102030 is the destination's own.
  p.flags |= BLIT_NOLEVELSHORTCUT;
  p.level = 0;
  EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, nullptr, &p), 1);
  EXPECT_EQ(PixelAt(*dst, 0, 0), 0x80102030u);
}

// With the SIMD table in use the odd last column goes through the plain cell
// with every address moved by the even part, the mask included.
TEST_F(ScreenTest, OddWidth32BlitReadsTheMatchingMaskColumn) {
  for (int simd : {0, 1}) {
    SetMmxInUse(simd);
    SCOPED_TRACE(MmxInUse);
    RenderBitmapPtr dst = MakeBitmap(32, 5, 2, 0), src = MakeBitmap(32, 5, 2, 0x00C8C8C8), mask = MakeBitmap(32, 5, 2);
    // Row 1 of the mask holds 0, 50, 100, 150 and 200, a different value per column, so a cell
    // that reads a neighbouring column gives a visibly wrong grey.
    for (int x = 0; x < 5; ++x) SetPixel(*mask, x, 1, uint32_t(x * 50));
    BlitParams p;
    p.flags = uint32_t(PixelOp::MaskFade) | uint32_t(AlphaMode::Keep) << 4;
    p.level = 256;
    p.mask = mask.get();
    EXPECT_EQ(dst->Blit(0, 0, src.get(), nullptr, nullptr, &p), 1);
    for (int x = 0; x < 5; ++x) {
      // The source grey is 200, faded by the mask over a destination of 0: column 4 gives 200 *
      // 200 / 255 = 156. T stays 0 because the destination's is kept.
      const uint32_t c = uint32_t(x * 50) * 200 / 255;
      EXPECT_EQ(PixelAt(*dst, x, 1), c | c << 8 | c << 16) << x;
    }
  }
}

TEST_F(ScreenTest, Fill16AndSetOpacity16) {
  for (int simd : {0, 1}) {
    SetMmxInUse(simd);
    RenderBitmapPtr b = MakeBitmap(16, 5, 3, 0x1234);
    b->Fill(nullptr, 0x7C1F, 0);
    // At 16 bits opacity is one flag, bit 15, set for transparent: alpha 0 turns 0x7C1F into
    // 0xFC1F.
    EXPECT_EQ(PixelAt(*b, 4, 2), 0xFC1Fu);
    const Rect part{3, 1, 9, 9};
    b->Fill(&part, 0xFFFF, 255);
    // Alpha 255 clears the flag even when the colour passed in has it set: 0xFFFF is stored as
    // 0x7FFF. The part rect reaches outside the bitmap and is clipped to columns 3..4 and rows
    // 1..2.
    EXPECT_EQ(PixelAt(*b, 3, 1), 0x7FFFu);
    EXPECT_EQ(PixelAt(*b, 2, 1), 0xFC1Fu);
    EXPECT_EQ(b->Dirty(), b->Bounds());
    // Any non-zero opacity clears the flag, as 1 and 7 do here; only the flag changes and the
    // colour bits stay.
    b->SetOpacity(&part, 1);
    EXPECT_EQ(PixelAt(*b, 4, 2), 0x7FFFu);
    b->SetOpacity(nullptr, 0);
    EXPECT_EQ(PixelAt(*b, 4, 2), 0xFFFFu);
    b->SetOpacity(nullptr, 7);
    EXPECT_EQ(PixelAt(*b, 0, 0), 0x7C1Fu);
    // The numbers give a position and a size: this covers the single pixel (1, 1), where a
    // half-open rect with the same numbers would be empty.
    b->FillRect(1, 1, 1, 1, 0x0001, 0);
    EXPECT_EQ(PixelAt(*b, 1, 1), 0x8001u);
    EXPECT_EQ(PixelAt(*b, 2, 1), 0x7C1Fu);
  }
}

TEST_F(ScreenTest, Fill32AndSetOpacity32) {
  for (int simd : {0, 1}) {
    SetMmxInUse(simd);
    RenderBitmapPtr b = MakeBitmap(32, 5, 3, 0x01020304);
    // Three columns make the width odd, so the SIMD run also has to handle a leftover pixel, and
    // the neighbours at column 3 and row 2 must stay unwritten.
    const Rect odd{0, 0, 3, 2};
    b->Fill(&odd, 0xFF112233, 0x40);
    EXPECT_EQ(PixelAt(*b, 2, 1), 0xBF112233u) << "T = 255 - alpha, the top byte of the colour ignored";
    EXPECT_EQ(PixelAt(*b, 3, 1), 0x01020304u);
    EXPECT_EQ(PixelAt(*b, 0, 2), 0x01020304u);
    b->SetOpacity(nullptr, 0x0F);
    // T becomes 255 - 0x0F = 0xF0 in every pixel whatever it held before; the three colour bytes
    // are kept.
    EXPECT_EQ(PixelAt(*b, 2, 1), 0xF0112233u);
    EXPECT_EQ(PixelAt(*b, 4, 2), 0xF0020304u);
  }
}

TEST_F(ScreenTest, DuplicateModes) {
  RenderBitmapPtr b = MakeBitmap(16, 40, 30);
  for (int y = 0; y < 30; ++y) {
    // With 40 columns, y * 64 + x is different for each pixel, so a copy taken from the wrong
    // place shows up in the value.
    for (int x = 0; x < 40; ++x) SetPixel(*b, x, y, uint32_t(y * 64 + x));
  }
  // Mode 0 makes no copy: it hands back the same object with one more reference, which the caller
  // must release.
  RenderBitmap* same = b->Duplicate(0, nullptr);
  EXPECT_EQ(same, b.get());
  EXPECT_EQ(b->RefCount(), 2u);
  same->Release();

  // Mode 1 takes over the size but not the pixels.
  RenderBitmapPtr blank(b->Duplicate(1, nullptr));
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->Width(), 40);
  EXPECT_EQ(blank->Height(), 30);
  EXPECT_EQ(PixelAt(*blank, 5, 5), 0u);

  const Rect part{10, 10, 30, 20};
  RenderBitmapPtr copy(b->Duplicate(2, &part));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Depth(), 16);
  EXPECT_EQ(copy->Bounds(), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(PixelAt(*copy, 0, 0), uint32_t(10 * 64 + 10));
  // Pixel (19, 9) of the copy is (29, 19) of the original, the last one inside the exclusive
  // edges: 19 * 64 + 29 = 1245.
  EXPECT_EQ(PixelAt(*copy, 19, 9), uint32_t(19 * 64 + 29));

  RenderBitmapPtr whole(b->Duplicate(2, nullptr));
  ASSERT_TRUE(whole);
  EXPECT_EQ(PixelAt(*whole, 39, 29), uint32_t(29 * 64 + 39));

  const Rect empty{10, 10, 10, 20}, inverted{30, 20, 10, 10};
  EXPECT_EQ(b->Duplicate(2, &empty), nullptr);
  EXPECT_EQ(b->Duplicate(2, &inverted), nullptr);
  EXPECT_EQ(b->Duplicate(3, nullptr), nullptr);
  // Copies hold no reference to the bitmap they came from, and the refused calls leave none behind
  // either.
  EXPECT_EQ(b->RefCount(), 1u);
}

TEST_F(ScreenTest, BlitFrameUsesTheHotSpot) {
  RenderBitmapPtr dst = MakeBitmap(16, 10, 10), sheet = MakeBitmap(16, 8, 8);
  SetPixel(*sheet, 4, 4, 0x0421);
  const SpriteFrame frame{4, 4, 2, 3, Rect{4, 4, 8, 8}};
  EXPECT_EQ(dst->BlitFrame(5, 5, sheet.get(), frame, nullptr, nullptr), 1);
  // The hot spot (2, 3) lands on (5, 5), so the frame's top left corner goes to (3, 2). That
  // corner is (4, 4) on the sheet, where the marked pixel sits.
  EXPECT_EQ(PixelAt(*dst, 3, 2), 0x0421u);
  EXPECT_EQ(dst->Dirty(), (Rect{3, 2, 7, 6}));
}

}  // namespace
}  // namespace scr
