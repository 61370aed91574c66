// The rule transition, the blurs and the colour filters on an 800 × 600
// frame, each timed against a baseline on the same buffers in the same run:
// the rule transition against BlendAlpha, the blur at r = 64 against r = 1,
// the filters' MMX (SSE2) forms against their plain forms. Each counter is
// baseline time / subject time.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/paired_timing.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

std::unique_ptr<DibImage> MakeFrame(int depth, uint32_t seed) {
  auto image = std::make_unique<DibImage>(depth);
  image->Create(kWidth, -kHeight);
  std::mt19937 rng(seed);
  for (int y = 0; y < kHeight; ++y) {
    uint8_t* row = image->Row(y);
    for (int x = 0; x < kWidth * depth / 8; ++x) row[x] = uint8_t(rng());
  }
  return image;
}

// A left-to-right wipe: the rule value grows with the column.
std::unique_ptr<DibImage> MakeWipe() {
  auto image = std::make_unique<DibImage>(8);
  image->Create(kWidth, -kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) image->Row(y)[x] = uint8_t(x * 256 / kWidth);
  }
  return image;
}

struct Frames {
  std::unique_ptr<DibImage> src = MakeFrame(32, 1);
  std::unique_ptr<DibImage> dst = MakeFrame(32, 2);
  std::unique_ptr<DibImage> rule = MakeFrame(8, 3);  // noise: no block of pixels shares a level
  std::unique_ptr<DibImage> wipe = MakeWipe();
};

Frames& Shared() {
  static Frames frames;
  return frames;
}

const Rect kFrame{0, 0, kWidth, kHeight};

void SetMmx(bool on) { GetGraphicsEnv()->mmx_in_use = on; }

template <class Subject, class Baseline>
void Report(benchmark::State& state, const char* counter, Subject subject, Baseline baseline) {
  const bench::PairedSeconds t = bench::TimePaired(state, subject, baseline);
  state.counters[counter] = t.subject > 0 ? t.baseline / t.subject : 0;
  SetMmx(GetGraphicsEnv()->mmx_detected);
}

// Rules by argument: 0 noise, 1 a wipe.
void BM_RuleTransition(benchmark::State& state) {
  Frames& f = Shared();
  DrawParams rule;
  rule.flags = DRAW_RULE;
  rule.color = 128;
  rule.ramp = 64;
  rule.mask = state.range(0) ? f.wipe.get() : f.rule.get();
  DrawParams alpha;
  alpha.flags = DRAW_SRCALPHA;
  SetMmx(true);
  Report(
      state, "x_blend_alpha", [&] { DibPixelOps32::RuleTransition(*f.dst, kFrame, f.src.get(), &kFrame, &rule); },
      [&] { DibPixelOps32::BlendAlpha(*f.dst, kFrame, f.src.get(), &kFrame, &alpha); });
}

void BM_Blur64(benchmark::State& state) {
  Frames& f = Shared();
  DrawParams wide, narrow;
  wide.flags = narrow.flags = DRAW_BLUR;
  wide.radius = 64;
  narrow.radius = 1;
  SetMmx(true);
  Report(
      state, "x_radius_1", [&] { DibPixelOps32::Blur(*f.dst, kFrame, f.src.get(), &kFrame, &wide); },
      [&] { DibPixelOps32::Blur(*f.dst, kFrame, f.src.get(), &kFrame, &narrow); });
}

void BM_BlurMaskFill64(benchmark::State& state) {
  Frames& f = Shared();
  DrawParams wide, narrow;
  wide.flags = narrow.flags = DRAW_COLOR | DRAW_BLUR | DRAW_SRCALPHA;
  wide.color = narrow.color = 0xFF406080;
  wide.radius = 64;
  narrow.radius = 1;
  SetMmx(true);
  Report(
      state, "x_radius_1", [&] { DibPixelOps32::BlurMaskFill(*f.dst, kFrame, f.rule.get(), &kFrame, &wide); },
      [&] { DibPixelOps32::BlurMaskFill(*f.dst, kFrame, f.rule.get(), &kFrame, &narrow); });
}

// The MMX form of a filter against its plain form, at half strength.
void BM_Filter(benchmark::State& state, PixelOp op) {
  Frames& f = Shared();
  DrawParams p;
  p.flags = DRAW_GENERATED;
  p.channel_mask = 128;
  p.color = 100 | 150u << 16;  // balance: multipliers and offsets
  p.ramp = 140;
  p.mask_x = 10;
  p.mask_y = -10;
  Report(
      state, "x_plain",
      [&] {
        SetMmx(true);
        op(*f.dst, kFrame, f.src.get(), &kFrame, &p);
      },
      [&] {
        SetMmx(false);
        op(*f.dst, kFrame, f.src.get(), &kFrame, &p);
      });
}

#define TIMED ->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RuleTransition)->Arg(0)->Arg(1) TIMED;
BENCHMARK(BM_Blur64) TIMED;
BENCHMARK(BM_BlurMaskFill64) TIMED;
BENCHMARK_CAPTURE(BM_Filter, Grayscale, &DibPixelOps32::Grayscale) TIMED;
BENCHMARK_CAPTURE(BM_Filter, ColorBalance, &DibPixelOps32::ColorBalance) TIMED;
BENCHMARK_CAPTURE(BM_Filter, Negative, &DibPixelOps32::Negative) TIMED;

}  // namespace
