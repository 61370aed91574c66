// The render bitmaps' Blend of an 800 x 600 frame at both depths, each timed
// against a memcpy of the same frame's bytes in the same run. The counter
// x_memcpy is the speed relative to the copy (copy time / blit time; above 1
// is faster). The argument picks the form: 1 SIMD, 0 plain.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/paired_timing.h"
#include "presenter/blit_tables.h"
#include "presenter/pixel_access.h"
#include "presenter/render_bitmap.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

scr::RenderBitmapPtr MakeFrame(int depth, uint32_t seed) {
  scr::RenderBitmapPtr b(scr::CreateRenderBitmap(depth));
  b->Create(kWidth, kHeight);
  std::mt19937 rng(seed);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = b->PixelAddress(x, y);
      depth == 16 ? scr::Store16(p, uint16_t(rng())) : scr::Store32(p, uint32_t(rng()));
    }
  }
  return b;
}

void BM_Blend(benchmark::State& state, int depth) {
  scr::InitBlitters();
  scr::SetMmxInUse(int32_t(state.range(0)));
  if (state.range(0) && !scr::MmxInUse) {
    state.SkipWithError("no SIMD on this processor");
    return;
  }
  scr::RenderBitmapPtr src = MakeFrame(depth, 1), dst = MakeFrame(depth, 2);
  const size_t bytes = size_t{kWidth} * kHeight * size_t(depth / 8);
  std::vector<uint8_t> copy_from(bytes, 1), copy_to(bytes);
  scr::BlitParams p;
  p.flags = uint32_t(scr::PixelOp::Blend);
  p.level = depth == 16 ? 13 : 100;
  const bench::PairedSeconds t = bench::TimePaired(
      state, [&] { dst->Blit(0, 0, src.get(), nullptr, nullptr, &p); },
      [&] {
        std::memcpy(copy_to.data(), copy_from.data(), bytes);
        benchmark::DoNotOptimize(copy_to.data());
      });
  state.counters["x_memcpy"] = t.subject > 0 ? t.baseline / t.subject : 0;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  scr::SetMmxInUse(scr::MmxSupported);
}

BENCHMARK_CAPTURE(BM_Blend, 16, 16)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Blend, 32, 32)->Arg(0)->Arg(1)->UseManualTime();

}  // namespace
