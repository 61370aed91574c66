// The clippers: worked cases for mirrored and stretched pairs, and a
// randomised check that the clipped rects never reach outside the images
// and draw what the unclipped draw would, inside the clip.
#include <gtest/gtest.h>

#include <random>

#include "dib/dib_image.h"

namespace {

// Works the clippers on rects small enough to check by hand, then on 3000 random rounds. ClipBlt
// and ClipStretch change both rects in place and return 0 when nothing is left to draw. A source
// rect with left above right asks for a mirror; the clipped one comes back in ascending order, so
// the caller has to remember the direction. The random test records which source pixel the
// unclipped draw puts at each destination pixel, then walks the clipped rects as a drawing loop
// would and compares the two maps.
struct ClipFixture {
  DibImage dst{32};
  ClipFixture(int32_t w, int32_t h) { EXPECT_EQ(dst.Create(w, h), 1); }
};

TEST(ClipBlt, MirroredSourcePastTheRightEdgeLosesDestinationColumnsAtTheLeft) {
  ClipFixture f(20, 1);
  // Left above right reads the source backwards, from column 11 down to 2. The image is 10 wide,
  // so columns 11 and 10, which come first, drop out and the destination begins at 2.
  Rect d{0, 0, 10, 1}, s{12, 0, 2, 1};
  ASSERT_EQ(f.dst.ClipBlt(d, s, Rect{0, 0, 10, 1}), 1);
  EXPECT_EQ(d, (Rect{2, 0, 10, 1}));
  EXPECT_EQ(s, (Rect{2, 0, 10, 1}));  // destination column 2 shows source column 9
}

TEST(ClipBlt, MirroredDestinationCutAtTheLeftRemovesTheSourceRightEnd) {
  ClipFixture f(20, 1);
  // Destination columns -3 to -1 would show source columns 9, 8 and 7, so the cut takes three
  // columns from the upper end of the source.
  Rect d{-3, 0, 7, 1}, s{10, 0, 0, 1};
  ASSERT_EQ(f.dst.ClipBlt(d, s, Rect{0, 0, 10, 1}), 1);
  EXPECT_EQ(d, (Rect{0, 0, 7, 1}));
  EXPECT_EQ(s, (Rect{0, 0, 7, 1}));  // destination column 0 shows source column 6
}

TEST(ClipBlt, OriginMovesTheDestinationAndEmptyResultsReportZero) {
  ClipFixture f(10, 10);
  f.dst.SetOrigin(5, 5);
  Rect d{0, 0, 10, 10}, s{0, 0, 10, 10};
  // The origin moves the destination to {5, 5, 15, 15} before the clip, so 5 x 5 pixels remain and
  // the source loses its right and bottom parts.
  ASSERT_EQ(f.dst.ClipBlt(d, s, Rect{0, 0, 10, 10}), 1);
  EXPECT_EQ(d, (Rect{5, 5, 10, 10}));
  EXPECT_EQ(s, (Rect{0, 0, 5, 5}));
  Rect far{20, 0, 25, 5}, src{0, 0, 5, 5};
  EXPECT_EQ(f.dst.ClipBlt(far, src, Rect{0, 0, 10, 10}), 0);
  Rect d2{0, 0, 5, 5};
  EXPECT_EQ(f.dst.ClipDest(d2), 1);
  EXPECT_EQ(d2, (Rect{5, 5, 10, 10}));
}

TEST(ClipStretch, DestinationStartingLeftOfTheClipStartsAtThreeSteps) {
  ClipFixture f(10, 10);
  Rect d{-3, 0, 4, 1}, s{0, 0, 3, 1};
  StretchState st;
  ASSERT_EQ(f.dst.ClipStretch(d, s, Rect{0, 0, 3, 1}, st), 1);
  // The step comes from the full widths, 3 over 7, and must not be recomputed from the clipped
  // ones. Three columns are cut, so sampling starts at 3 * 3/7, about 1.29: the whole 1 goes into
  // s.left and the rest into x_fraction.
  const uint64_t step = (uint64_t{3} << 32) / 7;
  EXPECT_EQ(st.x_step, step);
  EXPECT_EQ(st.x_fraction, uint32_t(3 * step));
  EXPECT_EQ(s.left, int32_t((3 * step) >> 32));
  EXPECT_EQ(d, (Rect{0, 0, 4, 1}));
  Rect zero{0, 0, 0, 1}, src{0, 0, 3, 1};
  EXPECT_EQ(f.dst.ClipStretch(zero, src, Rect{0, 0, 3, 1}, st), 0);
}

TEST(StretchSetup, KeepsBilinearOnlyWhenTheScaleAllowsIt) {
  DibImage src(32), dst(32);
  ASSERT_EQ(src.Create(3, 3), 1);
  ASSERT_EQ(dst.Create(8, 8), 1);
  StretchState st;
  // Half of 3 rounds down to 1, and a destination width of 1 is not greater, so bilinear is
  // switched off. At width 2 it stays on, and the source gives up its last row and column so that
  // each sample has a next neighbour.
  Rect d{0, 0, 1, 1}, s{0, 0, 3, 3};
  bool bilinear = true;
  StretchSetup(dst, st, d, src, s, bilinear);
  EXPECT_FALSE(bilinear);
  d = {0, 0, 2, 2};
  s = {0, 0, 3, 3};
  bilinear = true;
  ASSERT_EQ(StretchSetup(dst, st, d, src, s, bilinear), 1);
  EXPECT_TRUE(bilinear);
  EXPECT_EQ(s, (Rect{0, 0, 2, 2}));
  EXPECT_EQ(st.x_step, uint64_t{1} << 32);
}

// Random rects, origins and clips; every pixel the clipped pair addresses
// lies inside both images, and the result equals the unclipped draw masked
// to the clip.
TEST(ClipProperty, ClippedDrawsStayInsideAndMatchTheUnclippedDraw) {
  // The fixed seed repeats the same rounds on each run, so the round number in a failure message
  // is enough to find the case.
  std::mt19937 rng(12345);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 3000; ++round) {
    const int sw = pick(1, 12), sh = pick(1, 12), dw = pick(1, 16), dh = pick(1, 16);
    DibImage dst(32);
    ASSERT_EQ(dst.Create(dw, round & 1 ? dh : -dh), 1);
    dst.SetOrigin(pick(-6, 6), pick(-6, 6));
    const Rect clip{pick(-3, dw), pick(-3, dh), pick(0, dw + 3), pick(0, dh + 3)};
    dst.SetClip(&clip);
    const Rect bounds{0, 0, sw, sh};
    const bool stretch = round % 3 == 0;
    const bool inside = round % 5 != 0;  // source rect within the bounds
    Rect s;
    if (inside) {
      s.left = pick(0, sw - 1);
      s.right = pick(s.left + 1, sw);
      s.top = pick(0, sh - 1);
      s.bottom = pick(s.top + 1, sh);
    } else {
      s = {pick(-5, sw + 5), pick(-5, sh + 5), pick(-5, sw + 5), pick(-5, sh + 5)};
    }
    const bool mirror_x = !stretch && s.left > s.right, mirror_y = !stretch && s.top > s.bottom;
    if (stretch) {
      if (s.left > s.right) std::swap(s.left, s.right);
      if (s.top > s.bottom) std::swap(s.top, s.bottom);
    }
    const int w = std::abs(s.Width()), h = std::abs(s.Height());
    const int x0 = pick(-8, dw + 2), y0 = pick(-8, dh + 2);
    const Rect d0 = stretch ? Rect{x0, y0, x0 + pick(1, 20), y0 + pick(1, 20)} : Rect{x0, y0, x0 + w, y0 + h};
    const Rect s0 = s;

    // expected[y][x]: the source pixel index the unclipped draw puts there.
    std::vector<int> expected(size_t(dw * dh), -1), actual(size_t(dw * dh), -1);
    auto in_clip = [&](int x, int y) {
      return x >= dst.Clip().left && x < dst.Clip().right && y >= dst.Clip().top && y < dst.Clip().bottom;
    };
    const int ox = dst.Origin().x, oy = dst.Origin().y;
    if (stretch) {
      if (!inside || w == 0 || h == 0) goto clipped;  // equality holds for sources inside
      {
        const uint64_t xs = (uint64_t(w) << 32) / uint64_t(d0.Width());
        const uint64_t ys = (uint64_t(h) << 32) / uint64_t(d0.Height());
        for (int r = 0; r < d0.Height(); ++r)
          for (int c = 0; c < d0.Width(); ++c) {
            const int x = d0.left + ox + c, y = d0.top + oy + r;
            if (!in_clip(x, y)) continue;
            const int sx = s0.left + int((c * xs) >> 32), sy = s0.top + int((r * ys) >> 32);
            expected[size_t(y * dw + x)] = sy * sw + sx;
          }
      }
    } else {
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
          const int x = d0.left + ox + c, y = d0.top + oy + r;
          // A reversed rect is half open at its left edge: left 12 means that the first column
          // read is 11.
          const int sx = mirror_x ? s0.left - 1 - c : std::min(s0.left, s0.right) + c;
          const int sy = mirror_y ? s0.top - 1 - r : std::min(s0.top, s0.bottom) + r;
          if (!in_clip(x, y) || sx < 0 || sx >= sw || sy < 0 || sy >= sh) continue;
          expected[size_t(y * dw + x)] = sy * sw + sx;
        }
    }
  clipped:
    Rect d = d0;
    Rect sc = s0;
    if (stretch) {
      StretchState st;
      if (!dst.ClipStretch(d, sc, bounds, st)) continue;
      // Adding the step is exact in 64 bits, so the running sum matches r * ys from the unclipped
      // draw without drift.
      uint64_t fy = st.y_fraction;
      for (int r = 0; r < d.Height(); ++r, fy += st.y_step) {
        const int sy = sc.top + int(fy >> 32);
        uint64_t fx = st.x_fraction;
        for (int c = 0; c < d.Width(); ++c, fx += st.x_step) {
          const int sx = sc.left + int(fx >> 32);
          const int x = d.left + c, y = d.top + r;
          ASSERT_TRUE(sx >= 0 && sx < sw && sy >= 0 && sy < sh) << round;
          ASSERT_TRUE(sx < sc.right && sy < sc.bottom) << round;
          ASSERT_TRUE(in_clip(x, y) && x < dw && y < dh) << round;
          actual[size_t(y * dw + x)] = sy * sw + sx;
        }
      }
      if (!inside) continue;
    } else {
      if (!dst.ClipBlt(d, sc, bounds)) {
        // Zero is right only if the unclipped draw has no visible pixel either.
        for (int v : expected) ASSERT_EQ(v, -1) << round;
        continue;
      }
      ASSERT_EQ(d.Width(), sc.Width());
      ASSERT_EQ(d.Height(), sc.Height());
      for (int r = 0; r < d.Height(); ++r)
        for (int c = 0; c < d.Width(); ++c) {
          // The clipped source is ascending, so a mirrored read starts at right - 1, where the
          // unclipped one started at left - 1.
          const int sx = mirror_x ? sc.right - 1 - c : sc.left + c;
          const int sy = mirror_y ? sc.bottom - 1 - r : sc.top + r;
          const int x = d.left + c, y = d.top + r;
          ASSERT_TRUE(sx >= 0 && sx < sw && sy >= 0 && sy < sh) << round;
          ASSERT_TRUE(in_clip(x, y) && x < dw && y < dh) << round;
          actual[size_t(y * dw + x)] = sy * sw + sx;
        }
    }
    ASSERT_EQ(actual, expected) << "round " << round;
  }
}

}  // namespace
