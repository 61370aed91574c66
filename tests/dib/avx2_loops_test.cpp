// The MMX form's loops at AVX2 width give the SSE2 loops' bytes over random
// wide rows whose pixels come in runs of clear, opaque and mixed alpha, so
// that the wide steps, their shortcuts and the row tails are all reached.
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

TEST(Avx2Loops, GiveTheSse2LoopsBytes) {
  if (!GetGraphicsEnv()->avx2_detected) GTEST_SKIP() << "no AVX2";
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
      BlendRowLoop (*get)(int mode);
      bool coverageSource;
      uint32_t arg;
    };
    const Loop loops[] = {
        {"opacity", [](int m) { return BlendLoopCache::BlendOpacity(m, true); }, false, arg},
        {"alpha", [](int m) { return BlendLoopCache::BlendAlpha(m, true); }, false, arg},
        {"alpha cut", [](int) { return BlendLoopCache::BlendAlphaCut(true); }, false, arg},
        {"colour fill", [](int m) { return BlendLoopCache::ColorFill(m, true); }, false, colour},
        {"mask fill", [](int m) { return BlendLoopCache::MaskFill(m, true); }, true, colour},
    };
    for (const Loop& loop : loops) {
      for (int mode = 0; mode < 7; ++mode) {
        std::vector<uint32_t> out[2] = {dst, dst};
        for (int wide = 0; wide < 2; ++wide) {
          ScopedAvx2 avx2(wide);
          PixelRows r;
          r.dst = reinterpret_cast<uint8_t*>(out[wide].data() + offset);
          r.dstStep = stride * 4;
          r.src = loop.coverageSource ? coverage.data() + offset
                                      : reinterpret_cast<const uint8_t*>(src.data() + offset);
          r.srcStep = loop.coverageSource ? stride : stride * 4;
          r.width = width;
          r.height = height;
          loop.get(mode)(r, loop.arg);
        }
        ASSERT_EQ(out[0], out[1]) << loop.name << " mode " << mode << " width " << width << " round " << round;
      }
    }
  }
}

}  // namespace
