// Picture loading and dispatch at 800 x 600, each timed against a baseline in
// the same run: DecodePng against libpng's simplified read of the same file,
// ConvertDib 24 -> 32 against a memcpy of the 32-bit frame, and a 1 x 1 Blt
// against a direct call of the copy slot (the dispatcher's overhead).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "bench/paired_timing.h"
#include "dib/convert_dib.h"
#include "dib/dib_image.h"
#include "dib/png_decoder.h"
#include "tools/fixtures/picwrite.h"

namespace {

// Measures three picture operations, each as a ratio to a cheaper or reference operation run in
// the same benchmark. Inputs and buffers are prepared before RunAgainst, so the timed lambdas hold
// just the work being compared. PictureFile supplies one generated PNG to both the decoding and
// the conversion benchmark. The blit benchmark uses blank images of its own.
constexpr int kWidth = 800, kHeight = 600;

// Times subject and baseline alternately; reports subject / baseline.
template <typename Subject, typename Baseline>
void RunAgainst(benchmark::State& state, const char* ratio_name, Subject subject, Baseline baseline) {
  const bench::PairedSeconds t = bench::TimePaired(state, subject, baseline);
  // A ratio above 1 means the subject is slower: 30 ms against 20 ms gives 1.5. A baseline time of
  // zero reports 0 instead of dividing.
  state.counters[ratio_name] = t.baseline > 0 ? t.subject / t.baseline : 0;
}

// A background-like RGB picture: smooth gradients with a little noise.
const std::vector<uint8_t>& PictureFile() {
  // Built on the first call and kept, so later calls get the same bytes without encoding again.
  static const std::vector<uint8_t> file = [] {
    std::vector<uint8_t> rows(size_t(kWidth) * kHeight * 3);
    uint32_t seed = 1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        seed = seed * 1103515245u + 12345u;
        uint8_t* p = &rows[(size_t(y) * kWidth + x) * 3];
        // The top three bits give noise from 0 to 7; the fixed seed makes the picture identical in
        // every run.
        const int noise = int(seed >> 29);
        // The sum can wrap: at x = 799 the gradient is 254, and noise 7 makes 261, stored as 5.
        p[0] = uint8_t((x * 255 / kWidth + noise) & 255);
        p[1] = uint8_t((y * 255 / kHeight + noise) & 255);
        p[2] = uint8_t(((x + y) * 128 / (kWidth + kHeight) + 64 + noise) & 255);
      }
    picwrite::PngSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.color_type = PNG_COLOR_TYPE_RGB;
    return picwrite::WritePng(spec, rows);
  }();
  return file;
}

void BM_DecodePng(benchmark::State& state) {
  const std::vector<uint8_t>& file = PictureFile();
  std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
  RunAgainst(
      state, "vs_libpng_simplified",
      [&] { benchmark::DoNotOptimize(DecodePng(file.data(), file.size())); },
      [&] {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        image.format = PNG_FORMAT_BGRA;
        // A row stride of 0 asks libpng for tightly packed rows, which is what pixels has room
        // for.
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
      });
}
BENCHMARK(BM_DecodePng)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ConvertDib24To32(benchmark::State& state) {
  // The library may call this function several times; being static, the picture is decoded just
  // once.
  static PackedDib dib = DecodePng(PictureFile().data(), PictureFile().size());
  DibBits source;
  source.Attach(dib.data(), dib.size(), nullptr, 0);
  DibImage image(32);
  image.Create(kWidth, kHeight);
  // Both vectors are written here, so the memcpy doesn't pay for the first touch of their pages.
  std::vector<uint8_t> from(size_t(kWidth) * kHeight * 4, 1), to(from.size());
  RunAgainst(
      state, "vs_memcpy",
      [&] {
        ConvertDib(image, 0, 0, source, nullptr);
        // Makes the compiler assume that memory is read, so it can't drop the stores.
        benchmark::ClobberMemory();
      },
      [&] {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::ClobberMemory();
      });
  // Counts the 32-bit output, 1,920,000 bytes per iteration, not the 24-bit input.
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_ConvertDib24To32)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Blt1x1(benchmark::State& state) {
  DibImage dst(32), src(32);
  dst.Create(kWidth, kHeight);
  src.Create(8, 8);
  // One pixel keeps the copying minimal, so the cost of the call path dominates the ratio.
  const Rect d{10, 10, 11, 11}, s{0, 0, 1, 1};
  // A single call is too short to time well, so each sample covers 1000, and the item count is
  // scaled to match.
  constexpr int kCalls = 1000;
  RunAgainst(
      state, "vs_direct_slot",
      [&] {
        for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(dst.Blt(&d, &src, &s, nullptr));
      },
      [&] {
        for (int i = 0; i < kCalls; ++i) {
          benchmark::DoNotOptimize(DibPixelOps32::Copy(dst, d, &src, &s, nullptr));
        }
      });
  state.SetItemsProcessed(int64_t(state.iterations()) * kCalls);
}
BENCHMARK(BM_Blt1x1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
