// The rule transition and the 32-bit box blurs: the ramp, the return rules,
// the blur's window and edges, and both forms against scalar models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dib/blend_tables.h"
#include "tests/dib/pixel_test_util.h"

namespace {

using namespace pixel_test;

// Maps a level of 0..255 to a weight out of 256: 0 leaves the destination alone, 255 becomes 256
// and replaces it completely, and 128 becomes 129. The weight 1 never occurs.
uint32_t Weight(uint32_t level) { return level ? level + 1 : 0; }

// B(d, t, w) on the colour bytes; d's alpha stays.
uint32_t Step(uint32_t d, uint32_t t, uint32_t w) {
  uint32_t out = d & 0xFF000000;
  for (int c = 0; c < 3; ++c) {
    const int dc = int(Channel(d, c)), tc = int(Channel(t, c));
    // The quotient is floored, not cut towards zero, which matters when the target is darker. For
    // dc = 1, tc = 0, w = 129 the step is -129 / 256, floored to -1, so the result is 0; cutting
    // would leave 1.
    out |= uint32_t(dc + int(std::floor((tc - dc) * int(w) / 256.0))) << (8 * c);
  }
  return out;
}

Rect Whole(const DibImage& image) { return image.Bounds(); }

// For a rule draw the color field carries the threshold and ramp the width of the soft edge. The
// mask is only borrowed and must outlive the draw; with none, the source alpha is the rule value.
DrawParams Rule(uint32_t threshold, uint32_t width, const DibImage* mask = nullptr, DrawFlags flags = 0) {
  DrawParams p;
  p.flags = DRAW_RULE | flags;
  p.color = threshold;
  p.ramp = width;
  p.mask = mask;
  return p;
}

// A 256 × 1 mask whose byte at x is x.
std::unique_ptr<DibImage> RampMask() {
  // Since column and rule value are the same number, the pixel at x of a drawn row shows what the
  // transition does to rule value x.
  auto mask = MakeImage(8, 256, 1);
  for (int x = 0; x < 256; ++x) *mask->PixelAt(x, 0) = uint8_t(x);
  return mask;
}

// Runs each test of the suite twice, with the parameter false for the plain form and true for the
// MMX form.
class RuleForms : public testing::TestWithParam<bool> {
 protected:
  // White drawn onto black (alpha 0x40) through the 256-value mask: the
  // red byte of each pixel.
  std::vector<uint32_t> Reds(const DrawParams& p) {
    ScopedForm form(GetParam());
    auto src = MakeImage(32, 256, 1, 0xFFFFFFFF);
    auto dst = MakeImage(32, 256, 1, 0x40000000);
    const Rect r = Whole(*dst);
    EXPECT_EQ(DibPixelOps32::RuleTransition(*dst, r, src.get(), &r, &p), 1);
    std::vector<uint32_t> reds;
    for (int x = 0; x < 256; ++x) {
      // The destination alpha of 0x40 differs from the source's 0xFF, so a form that wrote the
      // alpha byte would be noticed here.
      EXPECT_EQ(Pixel(*dst, x, 0) >> 24, 0x40u);
      reds.push_back(Channel(Pixel(*dst, x, 0), 2));
    }
    return reds;
  }
};

TEST_P(RuleForms, RampLevels) {
  auto mask = RampMask();
  // T = 100, V = 4: the soft edge; B(0, 255, w(L)) is L here.
  const std::vector<uint32_t> soft = Reds(Rule(100, 4, mask.get()));
  // The edge starts at T - 1 = 99. Rule value 101 lies 2 steps in, so its level is 2 * 255 / 4 =
  // 127, inverted to 128 because a threshold below 256 shows the source at low rule values. From
  // 103 on the ramp is over and the source is gone.
  EXPECT_EQ(std::vector<uint32_t>(soft.begin() + 98, soft.begin() + 104),
            (std::vector<uint32_t>{255, 255, 192, 128, 64, 0}));
  EXPECT_EQ(soft[0], 255u);
  EXPECT_EQ(soft[255], 0u);
  struct HardCase {
    uint32_t threshold;
    int firstShown, endShown;  // rule values [first, end) show the source
  };
  // With width 0 there is no ramp. Up to 255 the source shows where the rule value is below T - 1,
  // so threshold 1 shows nothing and 2 only value 0. Above 256 it shows from T - 257 upwards: 357
  // starts at 100, 511 at 254.
  for (const HardCase c : {HardCase{1, 0, 0}, HardCase{2, 0, 1}, HardCase{200, 0, 199}, HardCase{357, 100, 256},
                           HardCase{511, 254, 256}}) {
    const std::vector<uint32_t> reds = Reds(Rule(c.threshold, 0, mask.get()));
    for (int m = 0; m < 256; ++m) {
      EXPECT_EQ(reds[size_t(m)], m >= c.firstShown && m < c.endShown ? 255u : 0u) << c.threshold << " " << m;
    }
  }
  // A rising edge: T = 300 (t = 44), V = 10, half opacity.
  DrawParams p = Rule(300, 10, mask.get(), DRAW_OPACITY);
  p.opacity = 128;
  const std::vector<uint32_t> rising = Reds(p);
  const BlendTables& t = GetBlendTables();
  for (uint32_t m = 0; m < 256; ++m) {
    // The ramp starts at t - 1 = 43 and is not inverted above threshold 256. Opacity scales the
    // level before it becomes a weight: from rule value 53 on, level 255 at opacity 128 gives 128,
    // weight 129 and a red byte of 255 * 129 / 256 = 128.
    const uint32_t level = m < 43 ? 0 : m < 53 ? (m - 43) * 255 / 10 : 255;
    EXPECT_EQ(rising[m], 255 * Weight(t.MulDiv255Table[128][level]) / 256) << m;
  }
}

TEST_P(RuleForms, SourceAlphaAsRuleOrAsWeight) {
  ScopedForm form(GetParam());
  // No mask: the source alpha is the rule value and weighs nothing else.
  auto src = MakeImage(32, 3, 1);
  Pixel(*src, 0, 0) = Argb(0, 10, 20, 30);
  Pixel(*src, 1, 0) = Argb(50, 10, 20, 30);
  Pixel(*src, 2, 0) = Argb(51, 10, 20, 30);
  auto dst = MakeImage(32, 3, 1, Argb(7, 1, 2, 3));
  const Rect r = Whole(*dst);
  // The hard edge lies at 51: alpha 0 and 50 are below it and show the source, 51 does not. The
  // pixel with alpha 0 is drawn at full strength, which shows that its alpha acts as rule value
  // only.
  DrawParams p = Rule(52, 0);
  ASSERT_EQ(DibPixelOps32::RuleTransition(*dst, r, src.get(), &r, &p), 1);
  EXPECT_EQ(Pixel(*dst, 0, 0), Argb(7, 10, 20, 30));
  EXPECT_EQ(Pixel(*dst, 1, 0), Argb(7, 10, 20, 30));
  EXPECT_EQ(Pixel(*dst, 2, 0), Argb(7, 1, 2, 3));
  // DRAW_SRCALPHA with a mask: the ramp level scaled by the source alpha.
  auto mask = MakeImage(8, 3, 1, 0);
  auto dst2 = MakeImage(32, 3, 1, Argb(7, 0, 0, 0));
  Pixel(*src, 1, 0) = Argb(128, 200, 200, 200);
  // Threshold 2 with a mask of zeros shows the source fully, which leaves the source alpha as the
  // only weight: alpha 0 draws nothing, and alpha 128 gives 200 * 129 / 256 = 100.
  p = Rule(2, 0, mask.get(), DRAW_SRCALPHA);
  ASSERT_EQ(DibPixelOps32::RuleTransition(*dst2, r, src.get(), &r, &p), 1);
  EXPECT_EQ(Pixel(*dst2, 0, 0), Argb(7, 0, 0, 0));
  EXPECT_EQ(Pixel(*dst2, 1, 0), Argb(7, 100, 100, 100));  // w(128) = 129
}

TEST_P(RuleForms, ThresholdOf256IsTheBlend) {
  ScopedForm form(GetParam());
  std::mt19937 rng(5);
  auto src = MakeImage(32, 9, 4);
  Randomize(*src, rng);
  // A 32-bit mask, a width of 9999 and an offset of INT32_MAX would each make another threshold
  // return 0. That the draw still succeeds shows that threshold 256 leaves all rule fields out of
  // account.
  auto wrongMask = MakeImage(32, 2, 2);
  // The last entry is a blend mode without opacity or source alpha. Rule draws at other thresholds
  // refuse a mode, as ReturnRules checks with Add, but this one passes it on.
  for (const DrawFlags flags : {DrawFlags(DRAW_OPACITY), DrawFlags(DRAW_SRCALPHA | DRAW_OPACITY), DrawFlags(3)}) {
    auto a = MakeImage(32, 9, 4), b = MakeImage(32, 9, 4);
    Randomize(*a, rng);
    // Both images must start from the same pixels for their snapshots to be comparable; a row of 9
    // pixels has 36 bytes.
    for (int y = 0; y < 4; ++y) std::copy_n(a->Row(y), 36, b->Row(y));
    DrawParams p = Rule(256, 9999, wrongMask.get(), flags);
    p.mask_x = INT32_MAX;
    p.opacity = 99;
    const Rect r = Whole(*a);
    EXPECT_EQ(DibPixelOps32::RuleTransition(*a, r, src.get(), &r, &p), 1);
    const int expected = flags & DRAW_SRCALPHA ? DibPixelOps32::BlendAlpha(*b, r, src.get(), &r, &p)
                                                : DibPixelOps32::BlendOpacity(*b, r, src.get(), &r, &p);
    EXPECT_EQ(expected, 1);
    EXPECT_EQ(Snapshot(*a), Snapshot(*b)) << flags;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, RuleForms, testing::Bool());

// A result of 0 means the call was refused, 1 that it was accepted, even if it had nothing to
// draw. The destination must stay untouched in both cases, so the table holds no draw that shows
// anything.
TEST(RuleTransition, ReturnRules) {
  auto src = MakeImage(32, 4, 4, 0xFF808080);
  auto src8 = MakeImage(8, 4, 4);
  auto mask = MakeImage(8, 4, 4);
  auto mask32 = MakeImage(32, 4, 4);
  // wide has twice the width of the source rect r, and so asks for a stretch, which is refused.
  const Rect r{0, 0, 4, 4}, wide{0, 0, 8, 4};
  struct Case {
    const char* name;
    DrawParams p;
    const DibImage* source;
    Rect dstRect;
    int result;
  };
  // Takes the parameters by value, so a table row can alter one field of a Rule call within its
  // initializer.
  auto with = [](DrawParams p, auto change) {
    change(p);
    return p;
  };
  const Case cases[] = {
      {"threshold above 512", Rule(513, 0, mask.get()), src.get(), r, 0},
      {"width above 511", Rule(100, 512, mask.get()), src.get(), r, 0},
      {"stretch", Rule(100, 0, mask.get()), src.get(), wide, 0},
      {"8-bit source", Rule(100, 0, mask.get()), src8.get(), r, 0},
      {"threshold 0", Rule(0, 0, mask.get()), src.get(), r, 1},
      {"threshold 512", Rule(512, 0, mask.get()), src.get(), r, 1},
      {"opacity 0", with(Rule(100, 0, mask.get(), DRAW_OPACITY), [](DrawParams& p) { p.opacity = 0; }), src.get(),
       r, 1},
      {"opacity 256", with(Rule(100, 0, mask.get(), DRAW_OPACITY), [](DrawParams& p) { p.opacity = 256; }),
       src.get(), r, 0},
      {"mode Add", Rule(100, 0, mask.get(), 1), src.get(), r, 0},
      {"source alpha without mask", Rule(100, 0, nullptr, DRAW_SRCALPHA), src.get(), r, 0},
      {"32-bit mask", Rule(100, 0, mask32.get()), src.get(), r, 0},
      {"mask moved right", with(Rule(100, 0, mask.get()), [](DrawParams& p) { p.mask_x = 1; }), src.get(), r, 0},
      {"mask moved up", with(Rule(100, 0, mask.get()), [](DrawParams& p) { p.mask_y = -1; }), src.get(), r, 0},
      {"mask moved down", with(Rule(100, 0, mask.get()), [](DrawParams& p) { p.mask_y = 1; }), src.get(), r, 0},
      // mask_x + right wraps in 32 bits to a small value.
      {"mask offset near 2^31", with(Rule(100, 0, mask.get()), [](DrawParams& p) { p.mask_x = INT32_MAX - 1; }),
       src.get(), r, 0},
      {"mask offset near -2^31", with(Rule(100, 0, mask.get()), [](DrawParams& p) { p.mask_x = INT32_MIN; }),
       src.get(), r, 0},
  };
  for (const Case& c : cases) {
    auto dst = MakeImage(32, 8, 4, 0x11223344);
    const std::vector<uint8_t> before = Snapshot(*dst);
    EXPECT_EQ(DibPixelOps32::RuleTransition(*dst, c.dstRect, c.source, &r, &c.p), c.result) << c.name;
    // The return value alone would not reveal a form that draws first and refuses afterwards.
    EXPECT_EQ(Snapshot(*dst), before) << c.name;
  }
  // A mask offset that keeps the clipped rect inside the mask draws.
  auto big = MakeImage(8, 6, 6);
  DrawParams p = Rule(2, 0, big.get());
  // Offset 2 plus a rect of 4 ends exactly at the mask's size of 6, the largest offset that still
  // fits. The mask is all zeros and the threshold 2, so each pixel is shown, and the destination
  // alpha of 0 stays.
  p.mask_x = 2;
  p.mask_y = 2;
  auto dst = MakeImage(32, 4, 4);
  EXPECT_EQ(DibPixelOps32::RuleTransition(*dst, r, src.get(), &r, &p), 1);
  EXPECT_EQ(Pixel(*dst, 3, 3), 0x00808080u);
}

// A scalar model of the rule transition of a clipped, same-size pair.
TEST(RuleTransition, FormsAgreeWithTheModel) {
  std::mt19937 rng(17);
  const BlendTables& t = GetBlendTables();
  for (int round = 0; round < 300; ++round) {
    const int w = 1 + int(rng() % 23), h = 1 + int(rng() % 5);
    auto src = MakeImage(32, w, h);
    // The margin of 3 columns and 2 rows matches the largest offsets drawn below, so the rect
    // never leaves the mask and the draw must return 1.
    auto mask = MakeImage(8, w + 3, h + 2);
    auto base = MakeImage(32, w, h);
    Randomize(*src, rng);
    Randomize(*mask, rng);
    Randomize(*base, rng);
    // Source alpha as a weight is tied to having a mask, because without one that combination is
    // refused.
    const bool useMask = rng() % 3, srcAlpha = useMask && rng() % 2;
    uint32_t threshold = 1 + rng() % 511;
    // 256 would turn the call into a plain blend, which the model below does not describe.
    if (threshold == 256) threshold = 255;
    DrawParams p = Rule(threshold, rng() % 300, useMask ? mask.get() : nullptr,
                        (srcAlpha ? DRAW_SRCALPHA : 0) | (rng() % 2 ? DRAW_OPACITY : 0));
    p.opacity = 1 + rng() % 255;
    p.mask_x = int32_t(rng() % 4);
    p.mask_y = int32_t(rng() % 3);
    uint32_t o;
    GetOpacity(&p, o);
    const int tt = int(threshold < 256 ? threshold : threshold - 256) - 1;
    std::vector<uint8_t> forms[2];
    for (int mmx = 0; mmx < 2; ++mmx) {
      ScopedForm form(mmx);
      auto dst = MakeImage(32, w, h);
      for (int y = 0; y < h; ++y) std::copy_n(base->Row(y), 4 * w, dst->Row(y));
      const Rect r = Whole(*dst);
      ASSERT_EQ(DibPixelOps32::RuleTransition(*dst, r, src.get(), &r, &p), 1);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const uint32_t s = Pixel(*src, x, y);
          const int m = useMask ? *mask->PixelAt(x + p.mask_x, y + p.mask_y) : int(s >> 24);
          const int k = m - tt;
          // For ramp 0 the middle case can never apply, so the division by zero is not reached and
          // the edge is hard. A ramp wider than the remaining rule values simply does not reach
          // level 255.
          uint32_t level = k < 0 ? 0 : k < int(p.ramp) ? uint32_t(k) * 255 / p.ramp : 255;
          if (threshold < 256) level = 255 - level;
          // The order counts, because each table lookup rounds: opacity scales the level first,
          // the source alpha scales that result, and only the end value becomes a weight.
          uint32_t a = t.MulDiv255Table[o][level];
          if (srcAlpha) a = t.MulDiv255Table[a][s >> 24];
          ASSERT_EQ(Pixel(*dst, x, y), Step(Pixel(*base, x, y), s, Weight(a))) << round << " " << x << "," << y;
        }
      }
      forms[mmx] = Snapshot(*dst);
    }
    EXPECT_EQ(forms[0], forms[1]);
  }
}

// Naive blur of one channel: the 2r + 1 columns around x, clamped.
uint32_t BlurredChannel(const DibImage& image, int x, int y, int r, int channel) {
  uint32_t sum = 0;
  for (int i = x - r; i <= x + r; ++i) {
    // Columns outside the image repeat its first or last column. The limit is the image and not
    // the source rect, so a blur of a partial rect reads its real neighbours.
    const int col = std::clamp(i, 0, image.Width() - 1);
    sum += image.BitCount() == 8 ? *image.PixelAt(col, y) : Channel(Pixel(image, col, y), channel);
  }
  // Multiplies by a 16-bit reciprocal and rounds. For r = 1 the factor is 65536 / 3 = 21845, so a
  // sum of 80 gives 1780368 >> 16 = 27. The sum is at most 255 * (2r + 1), which keeps the product
  // below 2^24 and so within 32 bits.
  return (sum * (65536u / uint32_t(2 * r + 1)) + 32768) >> 16;
}

// Alpha is blurred like the colour bytes, which is why the loop covers four channels.
uint32_t BlurredPixel(const DibImage& image, int x, int y, int r) {
  uint32_t p = 0;
  for (int c = 0; c < 4; ++c) p |= BlurredChannel(image, x, y, r, c) << (8 * c);
  return p;
}

DrawParams BlurParams(int radius, DrawFlags flags = 0, uint32_t opacity = 0) {
  DrawParams p = Params(DRAW_BLUR | flags, opacity);
  p.radius = radius;
  return p;
}

TEST(Blur, WindowAndEdges) {
  auto src = MakeImage(32, 3, 1);
  const uint32_t values[] = {10, 20, 30};
  // The multiplication copies the value into all four bytes, so one number checks each channel.
  for (int x = 0; x < 3; ++x) Pixel(*src, x, 0) = values[x] * 0x01010101u;
  auto dst = MakeImage(32, 3, 1);
  const DrawParams p = BlurParams(1);
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
  // The left edge counts twice: 10 + 10 + 20 = 40, and 40 / 3 rounds to 13. At the right edge 20 +
  // 30 + 30 = 80 gives 27.
  EXPECT_EQ(Pixel(*dst, 0, 0), 13 * 0x01010101u);
  EXPECT_EQ(Pixel(*dst, 1, 0), 20 * 0x01010101u);
  EXPECT_EQ(Pixel(*dst, 2, 0), 27 * 0x01010101u);
  // One column at the image's last column: it counts r + 1 times, beside
  // its left neighbours outside the source rect.
  auto wide = MakeImage(32, 6, 1);
  const uint32_t row[] = {200, 200, 0, 5, 40, 100};
  for (int x = 0; x < 6; ++x) Pixel(*wide, x, 0) = row[x];
  // The window of radius 3 around column 5 covers 2 to 8, and 6 to 8 fall back to column 5, so the
  // sum is 445 and the result 64. The 200s in columns 0 and 1 would betray a window that reaches
  // too far left.
  const Rect last{5, 0, 6, 1}, at{0, 0, 1, 1};
  const DrawParams p3 = BlurParams(3);
  auto one = MakeImage(32, 1, 1);
  ASSERT_EQ(DibPixelOps32::Blur(*one, at, wide.get(), &last, &p3), 1);
  EXPECT_EQ(Pixel(*one, 0, 0), ((0 + 5 + 40 + 4 * 100) * (65536u / 7) + 32768) >> 16);
}

TEST(Blur, DrawsAsTheModelInBothForms) {
  std::mt19937 rng(23);
  const BlendTables& t = GetBlendTables();
  const DrawFlags flagSets[] = {0, DRAW_OPACITY, DRAW_OPACITY | DRAW_FORCEBLEND, DRAW_SRCALPHA,
                                DRAW_SRCALPHA | DRAW_OPACITY};
  for (int round = 0; round < 120; ++round) {
    for (const DrawFlags flags : flagSets) {
      const int w = 1 + int(rng() % 30), h = 1 + int(rng() % 3);
      // The sum of one channel can reach 255 * (2r + 1). At radius 128 that is 65535, the last to
      // fit 16 bits; at 129 it is 66045, so the large radii exercise wider sums. They also far
      // exceed the image width, so most columns are clamped.
      const int radius = rng() % 5 ? 1 + int(rng() % 8) : 129 + int(rng() % 200);  // past 16-bit sums too
      auto src = MakeImage(32, w, h);
      auto base = MakeImage(32, w, h);
      Randomize(*src, rng);
      Randomize(*base, rng);
      // Each fourth round uses opacity 255, so that the DRAW_OPACITY sets also reach the plain
      // copy, and DRAW_FORCEBLEND is tried at the one opacity where it makes a difference.
      const DrawParams p = BlurParams(radius, flags, round % 4 ? 1 + rng() % 255 : 255);
      uint32_t o;
      GetOpacity(&p, o);
      // The source rect may start inside the image, and the model then still takes columns to the
      // left of it into the window.
      const Rect s{int(rng() % uint32_t(w)), 0, w, h};
      const Rect d{0, 0, s.Width(), h};
      for (int mmx = 0; mmx < 2; ++mmx) {
        ScopedForm form(mmx);
        auto dst = MakeImage(32, w, h);
        for (int y = 0; y < h; ++y) std::copy_n(base->Row(y), 4 * w, dst->Row(y));
        ASSERT_EQ(DibPixelOps32::Blur(*dst, d, src.get(), &s, &p), 1);
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < d.right; ++x) {
            const uint32_t b = BlurredPixel(*src, s.left + x, y, radius), under = Pixel(*base, x, y);
            uint32_t expected;
            if (flags & DRAW_SRCALPHA) {
              expected = Step(under, b, Weight(t.MulDiv255Table[o][b >> 24]));
            } else if (o == 255 && !(flags & DRAW_FORCEBLEND)) {
              // A full-strength blur copies the blurred pixel with its alpha. DRAW_FORCEBLEND at
              // the same opacity goes through Step with weight 256 instead, which gives the same
              // colours but keeps the destination alpha.
              expected = b;
            } else {
              expected = Step(under, b, Weight(o));
            }
            ASSERT_EQ(Pixel(*dst, x, y), expected) << round << " " << flags << " " << x;
          }
        }
      }
    }
  }
}

TEST(Blur, InPlaceReadsTheRowBeforeWritingIt) {
  std::mt19937 rng(3);
  auto image = MakeImage(32, 17, 2);
  Randomize(*image, rng);
  // The expected values need the unblurred pixels, which the draw below overwrites.
  auto copy = MakeImage(32, 17, 2);
  for (int y = 0; y < 2; ++y) std::copy_n(image->Row(y), 4 * 17, copy->Row(y));
  const DrawParams p = BlurParams(4);
  // Without a source image the destination is its own source. Were pixels written before their row
  // was read, the window at x would contain up to 4 already blurred columns on its left.
  ASSERT_EQ(image->Blt(nullptr, nullptr, nullptr, &p), 1);
  for (int x = 0; x < 17; ++x) EXPECT_EQ(Pixel(*image, x, 1), BlurredPixel(*copy, x, 1, 4)) << x;
}

TEST(Blur, ReturnRulesAndRadiusZero) {
  std::mt19937 rng(8);
  auto src = MakeImage(32, 4, 2);
  Randomize(*src, rng);
  auto src8 = MakeImage(8, 4, 2);
  const Rect r{0, 0, 4, 2}, wide{0, 0, 8, 2};
  auto dst = MakeImage(32, 8, 2, 0x55555555);
  const std::vector<uint8_t> before = Snapshot(*dst);
  auto blur = [&](const Rect& d, const DibImage* s, const DrawParams& p) {
    return DibPixelOps32::Blur(*dst, d, s, &r, &p);
  };
  // The refused calls are a stretch, an 8-bit source, a blend mode and an opacity above 255.
  // Opacity 0 is accepted but draws nothing, so one snapshot taken before them all is enough.
  EXPECT_EQ(blur(wide, src.get(), BlurParams(1)), 0);
  EXPECT_EQ(blur(r, src8.get(), BlurParams(1)), 0);
  EXPECT_EQ(blur(r, src.get(), BlurParams(1, 1)), 0);
  EXPECT_EQ(blur(r, src.get(), BlurParams(1, DRAW_OPACITY, 256)), 0);
  EXPECT_EQ(blur(r, src.get(), BlurParams(1, DRAW_OPACITY, 0)), 1);
  EXPECT_EQ(Snapshot(*dst), before);
  // r = 0 is the blend of the flags.
  for (const DrawFlags flags : {DrawFlags(DRAW_OPACITY), DrawFlags(DRAW_SRCALPHA)}) {
    auto a = MakeImage(32, 4, 2, 0x80102030), b = MakeImage(32, 4, 2, 0x80102030);
    // With radius 0 the window is a single column, so the result must equal the unblurred blend
    // that the flags select, given the very same parameters.
    const DrawParams p = BlurParams(0, flags, 77);
    ASSERT_EQ(DibPixelOps32::Blur(*a, r, src.get(), &r, &p), 1);
    flags & DRAW_SRCALPHA ? DibPixelOps32::BlendAlpha(*b, r, src.get(), &r, &p)
                          : DibPixelOps32::BlendOpacity(*b, r, src.get(), &r, &p);
    EXPECT_EQ(Snapshot(*a), Snapshot(*b));
  }
}

DrawParams MaskBlur(int radius, uint32_t colour, uint32_t opacity, DrawFlags flags = DRAW_SRCALPHA | DRAW_OPACITY) {
  DrawParams p = BlurParams(radius, DRAW_COLOR | flags, opacity);
  p.color = colour;
  return p;
}

TEST(BlurMaskFill, OpacityWeightsTheBlurredCoverage) {
  std::mt19937 rng(31);
  const BlendTables& t = GetBlendTables();
  for (int round = 0; round < 200; ++round) {
    const int w = 1 + int(rng() % 25), h = 1 + int(rng() % 3), radius = 1 + int(rng() % 9);
    auto coverage = MakeImage(8, w, h);
    auto base = MakeImage(32, w, h);
    Randomize(*coverage, rng);
    Randomize(*base, rng);
    // The colour gets a random alpha byte, yet the model weights by opacity and blurred coverage
    // only, so a form that used that alpha would fail.
    const uint32_t colour = uint32_t(rng()), o = 1 + rng() % 255;
    const DrawParams p = MaskBlur(radius, colour, o);
    for (int mmx = 0; mmx < 2; ++mmx) {
      ScopedForm form(mmx);
      auto dst = MakeImage(32, w, h);
      for (int y = 0; y < h; ++y) std::copy_n(base->Row(y), 4 * w, dst->Row(y));
      ASSERT_EQ(dst->Blt(nullptr, coverage.get(), nullptr, &p), 1);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const uint32_t k = BlurredChannel(*coverage, x, y, radius, 0);
          // The coverage is blurred first and scaled by the opacity afterwards. The other order
          // would round each column before the sum and could give different levels.
          ASSERT_EQ(Pixel(*dst, x, y), Step(Pixel(*base, x, y), colour, Weight(t.MulDiv255Table[o][k])));
        }
      }
    }
  }
}

TEST(BlurMaskFill, RadiusZeroAndReturnRules) {
  std::mt19937 rng(2);
  auto coverage = MakeImage(8, 5, 2);
  Randomize(*coverage, rng);
  const Rect r{0, 0, 5, 2};
  // r = 0: MaskFill, weighted by the colour's alpha and not the opacity;
  // without DRAW_SRCALPHA, ColorFill.
  for (const DrawFlags flags : {DrawFlags(DRAW_SRCALPHA | DRAW_OPACITY), DrawFlags(DRAW_OPACITY)}) {
    auto a = MakeImage(32, 5, 2, 0x20406080), b = MakeImage(32, 5, 2, 0x20406080);
    // The colour's alpha of 0x80 and the opacity of 10 are far apart, so using the wrong one of
    // them as the weight would show in the snapshots.
    const DrawParams p = MaskBlur(0, 0x80FF8000, 10, flags);
    ASSERT_EQ(DibPixelOps32::BlurMaskFill(*a, r, coverage.get(), &r, &p), 1);
    flags & DRAW_SRCALPHA ? DibPixelOps32::MaskFill(*b, r, coverage.get(), &r, &p)
                          : DibPixelOps32::ColorFill(*b, r, coverage.get(), &r, &p);
    EXPECT_EQ(Snapshot(*a), Snapshot(*b));
  }
  auto src32 = MakeImage(32, 5, 2);
  auto dst = MakeImage(32, 10, 2, 0x01020304);
  const std::vector<uint8_t> before = Snapshot(*dst);
  const Rect wide{0, 0, 10, 2};
  auto fill = [&](const Rect& d, const DibImage* s, const DrawParams& p) {
    return DibPixelOps32::BlurMaskFill(*dst, d, s, &r, &p);
  };
  // With a radius above 0, a 32-bit source, a stretch, missing DRAW_SRCALPHA and a blend mode are
  // each refused. Opacity 0 counts as done, and none of the five calls may touch the destination.
  EXPECT_EQ(fill(r, src32.get(), MaskBlur(2, ~0u, 255)), 0);
  EXPECT_EQ(fill(wide, coverage.get(), MaskBlur(2, ~0u, 255)), 0);
  EXPECT_EQ(fill(r, coverage.get(), MaskBlur(2, ~0u, 255, DRAW_OPACITY)), 0);
  EXPECT_EQ(fill(r, coverage.get(), MaskBlur(2, ~0u, 255, DRAW_SRCALPHA | 4)), 0);
  EXPECT_EQ(fill(r, coverage.get(), MaskBlur(2, ~0u, 0)), 1);
  EXPECT_EQ(Snapshot(*dst), before);
}

// A processor with MMX and 3DNow!.
bool ThreeDNowCpuid(uint32_t leaf, uint32_t regs[4]) {
  // Leaves 0 and 0x80000000 report the highest standard and extended leaf, without which a caller
  // has no reason to ask for the next one. Bit 23 of EDX in leaf 1 is MMX, bit 31 of EDX in leaf
  // 0x80000001 is 3DNow!; all other features read as absent.
  regs[0] = regs[1] = regs[2] = regs[3] = 0;
  if (leaf == 0) regs[0] = 1;
  if (leaf == 1) regs[3] = 1u << 23;
  if (leaf == 0x80000000u) regs[0] = 0x80000001u;
  if (leaf == 0x80000001u) regs[3] = 1u << 31;
  return true;
}

// The environment of a processor that reports 3DNow!, for its lifetime.
class ScopedThreeDNowProcessor {
 public:
  // The source has to be replaced before the environment is destroyed, so that the next
  // GetGraphicsEnv call detects this processor. The destructor keeps the same order to get back to
  // the real one.
  ScopedThreeDNowProcessor() {
    SetCpuidSource(ThreeDNowCpuid);
    DestroyGraphicsEnv();
  }
  ~ScopedThreeDNowProcessor() {
    SetCpuidSource(nullptr);
    DestroyGraphicsEnv();
  }
};

TEST(Blur, The3DNowFormTruncatesTheQuotient) {
  // r = 1 over 10, 20, 50: the middle window sums to 80, 80 / 3 = 26.67.
  auto src = MakeImage(32, 3, 1);
  const uint32_t values[] = {10, 20, 50};
  for (int x = 0; x < 3; ++x) Pixel(*src, x, 0) = values[x] * 0x01010101u;
  // Draws anew at each call, so the same lambda shows the rounding of whichever environment is
  // current: 27 before the scope below and 26 within it.
  auto blur = [&] {
    auto dst = MakeImage(32, 3, 1);
    const DrawParams p = BlurParams(1);
    EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, &p), 1);
    return Pixel(*dst, 1, 0);
  };
  EXPECT_FALSE(GetGraphicsEnv()->three_dnow_in_use);
  EXPECT_EQ(blur(), 27 * 0x01010101u);
  {
    ScopedThreeDNowProcessor processor;
    ASSERT_TRUE(GetGraphicsEnv()->three_dnow_in_use);
    EXPECT_EQ(blur(), 26 * 0x01010101u);
    // Every channel of every pixel is the truncated quotient; the blend after
    // it is the one of the other forms.
    std::mt19937 rng(31);
    for (int round = 0; round < 40; ++round) {
      const int w = 1 + int(rng() % 20), radius = 1 + int(rng() % 6);
      auto image = MakeImage(32, w, 2);
      Randomize(*image, rng);
      auto dst = MakeImage(32, w, 2);
      const DrawParams p = BlurParams(radius);
      ASSERT_EQ(dst->Blt(nullptr, image.get(), nullptr, &p), 1);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < 4; ++c) {
            uint32_t sum = 0;
            for (int i = x - radius; i <= x + radius; ++i) sum += Channel(Pixel(*image, std::clamp(i, 0, w - 1), y), c);
            // Plain integer division is the model here: 80 / 3 is 26, where the reciprocal with
            // its added half gives 27.
            ASSERT_EQ(Channel(Pixel(*dst, x, y), c), sum / uint32_t(2 * radius + 1)) << round << " " << x << "," << c;
          }
    }
  }
  // The scope has ended by now, so this checks that its destructor brought back the real processor
  // for the tests that follow.
  EXPECT_FALSE(GetGraphicsEnv()->three_dnow_in_use);
}

}  // namespace
