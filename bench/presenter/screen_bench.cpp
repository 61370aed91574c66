// The render bitmaps' SIMD routines against their plain forms on 800 x 600
// frames (counter x_plain: plain time / SIMD time, above 1 is faster), and a
// full repaint of the 16-bit screen with 100 sprites against one memcpy of
// its 16-bit frame (counter x_memcpy: memcpy time / repaint time).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/paired_timing.h"
#include "presenter/blit_tables.h"
#include "presenter/blitter16.h"
#include "presenter/blitter32.h"
#include "presenter/mmx_blitters.h"
#include "presenter/render_bitmap.h"
#include "presenter/screen_presenter.h"
#include "widget/matrix4.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

// The fixed seed yields the same bytes on each run, so runs can be compared. Rows are packed with
// no padding, which is why the callers can use width times bytes per pixel as the pitch.
std::vector<uint8_t> RandomFrame(int32_t bytes_per_pixel, uint32_t seed) {
  std::vector<uint8_t> frame(size_t(kWidth) * kHeight * size_t(bytes_per_pixel));
  std::mt19937 rng(seed);
  for (uint8_t& b : frame) b = uint8_t(rng());
  return frame;
}

// The static initialiser runs once per process, so each benchmark can call this first at no
// further cost. It has to come before the routine tables and MmxSupported are read.
void Setup() {
  static const bool done = [] {
    scr::ForceNoSimdForTesting(false);
    scr::InitBlitters();
    return true;
  }();
  (void)done;
}

// One cell of a depth, SIMD against plain, on the same buffers.
void SimdAgainstPlain(benchmark::State& state, int depth, scr::PixelOp op, uint32_t flags, int32_t level) {
  Setup();
  const int32_t bpp = depth / 8;
  const std::vector<uint8_t> src = RandomFrame(bpp, 1), mask = RandomFrame(bpp, 2);
  std::vector<uint8_t> dst = RandomFrame(bpp, 3);
  scr::BlitParams p;
  p.flags = scr::BlitIndex(op, scr::AlphaMode::Keep) | flags;
  p.level = uint32_t(level);
  p.mask_word = 0xFFFFFFFF;
  // One index reads both tables, so the two routines differ in form and not in operation. Bits of
  // flags outside the mask do not affect the choice, but they still reach the routine through p.
  const uint32_t cell = p.flags & scr::kTableIndexMask;
  const scr::PixelRoutine simd = (depth == 16 ? scr::MmxBlitter16() : scr::MmxBlitter32())[cell];
  const scr::PixelRoutine plain = (depth == 16 ? scr::Blitter16() : scr::Blitter32())[cell];
  // In bytes: 800 * 2 = 1600 at 16 bits, 800 * 4 = 3200 at 32 bits. The three buffers have the
  // same layout, so one value serves them all.
  const ptrdiff_t pitch = ptrdiff_t(kWidth) * bpp;
  // dst is not refilled between calls: each call works on what the previous one left, SIMD and
  // plain in turn.
  auto run = [&](scr::PixelRoutine routine) {
    routine(dst.data(), src.data(), mask.data(), kWidth, &p, pitch, pitch, pitch, kHeight);
    benchmark::DoNotOptimize(dst.data());
  };
  // The first callable is the subject, so the iteration time is the SIMD pass alone; the plain
  // pass feeds just the ratio.
  const bench::PairedSeconds t = bench::TimePaired(state, [&] { run(simd); }, [&] { run(plain); });
  state.counters["x_plain"] = t.subject > 0 ? t.baseline / t.subject : 0;
  // Counts one frame per iteration, 800 * 600 * 2 = 960000 bytes at 16 bits, to match the
  // iteration time, which leaves out the plain pass.
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * bpp);
}

void BM_Blend16(benchmark::State& s) { SimdAgainstPlain(s, 16, scr::PixelOp::Blend, 0, 16); }
void BM_Add16(benchmark::State& s) { SimdAgainstPlain(s, 16, scr::PixelOp::Add, 0, 16); }
void BM_MaskFade16(benchmark::State& s) { SimdAgainstPlain(s, 16, scr::PixelOp::MaskFade, 0, 40); }
void BM_Blend32(benchmark::State& s) { SimdAgainstPlain(s, 32, scr::PixelOp::Blend, 0, 128); }
void BM_Blend32SourceTransparency(benchmark::State& s) {
  SimdAgainstPlain(s, 32, scr::PixelOp::Blend, scr::BLIT_SRCTRANSPARENT, 128);
}

// A full repaint of 100 sprites of 64 x 64 spread over the screen.
void BM_Screen16FullRepaint(benchmark::State& state) {
  Setup();
  InitMatrixStack(128);
  SharedCurrentMatrix() = Matrix4::Identity();
  scr::MmxInUse = scr::MmxSupported;
  scr::RenderBitmapPtr source(scr::CreateRenderBitmap(16));
  source->Create(64, 64);
  source->Fill(nullptr, 0x5A5A, 255);
  {
    // The inner scope destroys the screen before FreeMatrixStack runs. source is declared outside
    // it because the sprites hold a bare pointer to that bitmap, which must outlive them.
    scr::Screen16 screen(nullptr, nullptr);
    screen.CreateCanvas(kWidth, kHeight);
    auto* layer = new scr::Layer;
    screen.AddChild(layer);
    std::mt19937 rng(4);
    for (int i = 0; i < 100; ++i) {
      auto* sprite = new scr::Sprite(source.get(), nullptr, scr::BLIT_SRCTRANSPARENT);
      layer->AddChild(sprite);
      // x falls in 0..735 and y in 0..535, so a 64 x 64 sprite ends at 799 and 599 at most and
      // none is clipped by the frame.
      sprite->SetPos(float(rng() % (kWidth - 64)), float(rng() % (kHeight - 64)));
    }
    std::vector<uint8_t> a(size_t(kWidth) * kHeight * 2, 1), b(a.size());
    const bench::PairedSeconds t = bench::TimePaired(
        state, [&] { screen.PaintDirty(nullptr, true, nullptr); },
        [&] {
          std::memcpy(b.data(), a.data(), a.size());
          benchmark::DoNotOptimize(b.data());
        });
    // Copy time over repaint time: a 0.5 ms copy against a 5 ms repaint gives 0.1. A zero subject
    // time reports 0 and avoids the division.
    state.counters["x_memcpy"] = t.subject > 0 ? t.baseline / t.subject : 0;
    screen.Close();  // deletes the layer and its sprites
  }
  FreeMatrixStack();
}

// TimePaired sets each iteration's time itself, so each registration needs UseManualTime; without
// it the reported time would include the baseline.
BENCHMARK(BM_Blend16)->UseManualTime();
BENCHMARK(BM_Add16)->UseManualTime();
BENCHMARK(BM_MaskFade16)->UseManualTime();
BENCHMARK(BM_Blend32)->UseManualTime();
BENCHMARK(BM_Blend32SourceTransparency)->UseManualTime();
BENCHMARK(BM_Screen16FullRepaint)->UseManualTime();

}  // namespace
