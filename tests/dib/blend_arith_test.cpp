// The blend step and the per-mode channel arithmetic of both forms against
// their formulas, exhaustively.
#include "dib/blend_arith.h"

#include <gtest/gtest.h>

namespace {

using namespace blend;

// The shift rounds down for negative differences too: Step(10, 0, 129) is 10 + (-1290 >> 8) = 10 -
// 6 = 4, where a division would cut to -5 and give 5.
int Step(int d, int t, int w) { return d + ((t - d) * w >> 8); }  // floor: arithmetic shift

uint32_t Pack(int b, int g, int r, int a) { return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16 | uint32_t(a) << 24; }

int Channel(uint32_t p, int i) { return int(p >> (8 * i)) & 255; }

// Each pixel carries the pair in B, its complement in G and the swapped pair
// in R, so borrows between packed channels show.
TEST(BlendStep, ExhaustiveBothForms) {
  // 256 is included because it is the full weight: only there does the step land exactly on t.
  for (int w = 0; w <= 256; ++w) {
    const sse2::Weights weights = sse2::ConstWeights(uint32_t(w));
    for (int d = 0; d < 256; ++d) {
      // The four lanes carry t to t + 3, so steps of 4 still cover each target value, and the last
      // one is 252 + 3 = 255.
      for (int t = 0; t < 256; t += 4) {
        uint32_t dp[4], tp[4], out[4];
        for (int i = 0; i < 4; ++i) {
          dp[i] = Pack(d, 255 - d, t + i, d);
          tp[i] = Pack(t + i, 255 - t - i, d, t + i);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         sse2::BlendPixels<kNormal>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dp)),
                                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(tp)), weights));
        for (int i = 0; i < 4; ++i) {
          const int ti = t + i;
          // The target's alpha is t + i, yet d is expected: the step must leave the destination's
          // alpha alone.
          const uint32_t want = Pack(Step(d, ti, w), Step(255 - d, 255 - ti, w), Step(ti, d, w), d);
          ASSERT_EQ(plain::BlendStep(dp[i], tp[i], uint32_t(w)), want) << d << " " << ti << " " << w;
          ASSERT_EQ(out[i], want) << "sse2 " << d << " " << ti << " " << w;
        }
      }
    }
  }
}

// The channel result of each mode at full weight, by form.
int ModeResult(int mode, bool mmx, int s, int d) {
  // Shifting divides by 256 instead of 255, and the upper half is corrected by one: 255 × 255
  // gives 254, then 255, so white stays white. Small products stay lower than the rounded form: 20
  // × 20 gives 1 here and 2 with (s * d + 127) / 255.
  auto mmxProduct = [](int a, int b) {
    const int x = a * b >> 8;
    return x >= 128 ? x + 1 : x;
  };
  switch (mode) {
    case kNormal: return s;
    case kAdd: return std::min(255, d + s);
    case kSubtract: return std::max(0, d - s);
    case kMultiply: return mmx ? mmxProduct(s, d) : (s * d + 127) / 255;
    case kScreen: return mmx ? 255 - mmxProduct(255 - s, 255 - d) : 255 - ((255 - s) * (255 - d) + 127) / 255;
    case kLighten: return std::max(s, d);
    default: return std::min(s, d);
  }
}

// The mode is a template argument of both kernels, so a runtime loop over modes cannot reach them;
// the test below names each one.
template <int M>
void CheckModeFullWeight() {
  const sse2::Weights full = sse2::ConstWeights(256);
  for (int s = 0; s < 256; ++s) {
    for (int d = 0; d < 256; d += 4) {
      uint32_t dp[4], sp[4], out[4];
      for (int i = 0; i < 4; ++i) {
        // Blue pairs s with d, green pairs both complements, and red pairs the complement of s
        // with d. The unequal alphas 77 and 200 show whose alpha ends up in the result.
        dp[i] = Pack(d + i, 255 - d - i, d + i, 77);
        sp[i] = Pack(s, 255 - s, 255 - s, 200);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       sse2::BlendPixels<M>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dp)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp)), full));
      for (int i = 0; i < 4; ++i) {
        // Index 0 holds the plain result and 1 the SSE2 one, so the loop variable mmx both picks
        // the pixel and tells ModeResult which product to expect.
        const uint32_t got[2] = {plain::BlendPixel<M>(dp[i], sp[i], 256, GetBlendTables()), out[i]};
        for (int mmx = 0; mmx < 2; ++mmx) {
          for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(Channel(got[mmx], c), ModeResult(M, mmx, Channel(sp[i], c), Channel(dp[i], c)))
                << "mode " << M << " mmx " << mmx << " s " << Channel(sp[i], c) << " d " << Channel(dp[i], c);
          }
          ASSERT_EQ(Channel(got[mmx], 3), 77);
        }
      }
    }
  }
}

TEST(BlendModes, AllPairsAtFullWeightBothForms) {
  CheckModeFullWeight<kNormal>();
  CheckModeFullWeight<kAdd>();
  CheckModeFullWeight<kSubtract>();
  CheckModeFullWeight<kMultiply>();
  CheckModeFullWeight<kScreen>();
  CheckModeFullWeight<kLighten>();
  CheckModeFullWeight<kDarken>();
}

}  // namespace
