// The generated blitter: its Normal + DRAW_SRCALPHA loop over an 800 × 600
// frame against the table's SSE2 BlendAlpha on the same buffers (counter
// x_blend_alpha: BlendAlpha's time / ours), and the cost of writing a loop
// (1 × 1 blits whose flags alternate, so each one regenerates).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/paired_timing.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

std::unique_ptr<DibImage> MakeFrame(uint32_t seed) {
  auto image = std::make_unique<DibImage>(32);
  image->Create(kWidth, -kHeight);
  std::mt19937 rng(seed);
  for (int y = 0; y < kHeight; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(image->Row(y));
    for (int x = 0; x < kWidth; ++x) row[x] = uint32_t(rng());
  }
  return image;
}

void BM_GeneratedBlendAlpha(benchmark::State& state) {
  static const auto src = MakeFrame(1);
  static const auto dst = MakeFrame(2);
  GetGraphicsEnv()->mmx_in_use = true;
  DrawParams generated, table;
  generated.flags = DRAW_GENERATED | DRAW_SRCALPHA;
  table.flags = DRAW_SRCALPHA;
  const bench::PairedSeconds t = bench::TimePaired(
      state, [&] { dst->Blt(nullptr, src.get(), nullptr, &generated); },
      [&] { dst->Blt(nullptr, src.get(), nullptr, &table); });
  state.counters["x_blend_alpha"] = t.subject > 0 ? t.baseline / t.subject : 0;
  GetGraphicsEnv()->mmx_in_use = GetGraphicsEnv()->mmx_detected;
}

void BM_GenerateLoop(benchmark::State& state) {
  auto src = std::make_unique<DibImage>(32);
  auto dst = std::make_unique<DibImage>(32);
  src->Create(1, 1);
  dst->Create(2, 2);
  GetGraphicsEnv()->mmx_in_use = true;
  DrawParams a, b;
  a.flags = DRAW_GENERATED | DRAW_SRCALPHA | DRAW_TINT | DRAW_CHANNELMASK | 3;
  b.flags = DRAW_GENERATED | DRAW_SRCALPHA | DRAW_GRAYSRC | DRAW_DESTALPHA | DRAW_BILINEAR;
  const Rect one{0, 0, 1, 1};
  bool flip = false;
  for (auto _ : state) {
    dst->Blt(&one, src.get(), nullptr, flip ? &a : &b);
    flip = !flip;
  }
  GetGraphicsEnv()->mmx_in_use = GetGraphicsEnv()->mmx_detected;
}

BENCHMARK(BM_GeneratedBlendAlpha)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
