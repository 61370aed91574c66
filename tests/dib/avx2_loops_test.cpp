// The MMX form's loops at AVX2 width give the SSE2 loops' bytes (and the SSE2
// source-alpha loops the plain form's) over random wide rows whose pixels come
// in runs of clear, opaque and mixed alpha, so that the wide steps, their
// shortcuts and the row tails are all reached.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dib/blend_loop_cache.h"
#include "tests/dib/pixel_test_util.h"

namespace {

using pixel_test::ScopedAvx2;

// Pixels in runs of 1..80 of one kind, so that runs of clear and of opaque
// blocks start and end anywhere in a row.
std::vector<uint32_t> RunsOfAlpha(std::mt19937& rng, size_t count) {
  std::vector<uint32_t> out;
  while (out.size() < count) {
    const uint32_t kind = rng() % 4, length = 1 + rng() % 80;
    for (uint32_t i = 0; i < length && out.size() < count; ++i) {
      const uint32_t p = uint32_t(rng());
      out.push_back(kind == 0 ? p & 0x00FFFFFF : kind == 1 ? p | 0xFF000000 : p);
    }
  }
  return out;
}

// The source-alpha loops of the SSE2 form also give the plain form's bytes
// in the modes where the two forms agree (not Multiply and Screen).
TEST(Avx2Loops, GiveTheSse2LoopsBytes) {
  const bool avx2 = GetGraphicsEnv()->avx2_detected;
  std::mt19937 rng(23);
  for (int round = 0; round < 300; ++round) {
    const int width = 1 + int(rng() % 140), height = 1 + int(rng() % 3);
    const int stride = width + 12, offset = int(rng() % 4);
    const std::vector<uint32_t> dst = RunsOfAlpha(rng, size_t(stride * height)),
                                src = RunsOfAlpha(rng, size_t(stride * height));
    std::vector<uint8_t> coverage(size_t(stride * height));
    for (uint8_t& b : coverage) b = uint8_t(rng() % 3 == 0 ? (rng() % 2) * 255 : rng());
    // Scales 1 and 2 leave the cut nothing of an opaque pixel.
    const uint32_t kinds[] = {255, 255, 1, 2, 1 + uint32_t(rng() % 255), 1 + uint32_t(rng() % 255)};
    const uint32_t arg = kinds[rng() % 6];
    const uint32_t colour = (uint32_t(rng()) & 0x00FFFFFF) | arg << 24;
    struct Loop {
      const char* name;
      BlendRowLoop (*get)(int mode, bool mmx);
      bool coverageSource, fromSourceAlpha;
      uint32_t arg;
    };
    const Loop loops[] = {
        {"opacity", [](int m, bool mmx) { return BlendLoopCache::BlendOpacity(m, mmx); }, false, false, arg},
        {"alpha", [](int m, bool mmx) { return BlendLoopCache::BlendAlpha(m, mmx); }, false, true, arg},
        {"alpha cut", [](int, bool mmx) { return BlendLoopCache::BlendAlphaCut(mmx); }, false, true, arg},
        {"colour fill", [](int m, bool mmx) { return BlendLoopCache::ColorFill(m, mmx); }, false, false, colour},
        {"mask fill", [](int m, bool mmx) { return BlendLoopCache::MaskFill(m, mmx); }, true, false, colour},
    };
    for (const Loop& loop : loops) {
      for (int mode = 0; mode < 7; ++mode) {
        const bool plain = loop.fromSourceAlpha && mode != 3 && mode != 4;
        if (!avx2 && !plain) continue;
        // out[0] plain, [1] SSE2, [2] AVX2.
        std::vector<uint32_t> out[3] = {dst, dst, dst};
        for (int form = plain ? 0 : 1; form < (avx2 ? 3 : 2); ++form) {
          ScopedAvx2 wide(form == 2);
          PixelRows r;
          r.dst = reinterpret_cast<uint8_t*>(out[form].data() + offset);
          r.dstStep = stride * 4;
          r.src = loop.coverageSource ? coverage.data() + offset
                                      : reinterpret_cast<const uint8_t*>(src.data() + offset);
          r.srcStep = loop.coverageSource ? stride : stride * 4;
          r.width = width;
          r.height = height;
          loop.get(mode, form > 0)(r, loop.arg);
        }
        if (avx2) {
          ASSERT_EQ(out[1], out[2]) << loop.name << " mode " << mode << " width " << width << " round " << round;
        }
        if (plain) {
          ASSERT_EQ(out[0], out[1]) << loop.name << " mode " << mode << " plain, width " << width;
        }
      }
    }
  }
}

}  // namespace
