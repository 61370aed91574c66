// The pixel operations on 800 × 600 frames, each timed against a baseline
// on the same buffers in the same run: memcpy or memset of the frame, or
// pixman's operator of the same job. The counter x_<baseline> is the speed
// relative to the baseline (baseline time / our time; above 1 is faster).
// The argument picks the form: 2 MMX at AVX2 width (where the processor has
// it), 1 MMX (SSE2), 0 plain.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <random>

#include "bench/paired_timing.h"
#include "dib/dib_image.h"
#include "dib/graphics_env.h"

namespace {

// Each benchmark gives RunAgainst a subject that goes through DibImage::Blt and a baseline that
// does comparable work with memcpy, memset or pixman. RunAgainst sets the processor flags in the
// shared graphics environment from the benchmark's argument, times the pair and then puts the
// detected flags back. The frames live in one static Frames object, built on first use. Our blits
// write to dst and pixman writes to pixmanDst, so neither side changes the other's input, though
// each destination carries its pixels over from one iteration to the next.
constexpr int kWidth = 800, kHeight = 600;
constexpr int kSmallWidth = 640, kSmallHeight = 480;

// Random colours; alpha random, or the given one.
std::unique_ptr<DibImage> MakeFrame(int width, int height, uint32_t seed, int alpha = 255) {
  auto image = std::make_unique<DibImage>(32);
  image->Create(width, -height);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(image->Row(y));
    for (int x = 0; x < width; ++x) {
      const uint32_t p = uint32_t(rng());
      // A negative alpha keeps the random top byte. Otherwise it is replaced: 0x12345678 becomes
      // 0xFF345678 with alpha 255 and 0x00345678 with alpha 0. The cast comes before the shift so
      // that 255 << 24 does not overflow a signed int.
      row[x] = alpha < 0 ? p : (p & 0x00FFFFFF) | uint32_t(alpha) << 24;
    }
  }
  return image;
}

pixman_image_t* PixmanView(const DibImage& image) {
  // pixman uses the image's own pixels without copying them, so the DibImage must outlive the
  // view. The stride is given in bytes, and the caller releases the view with pixman_image_unref.
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, image.Width(), image.Height(),
                                  reinterpret_cast<uint32_t*>(image.Row(0)), int(image.row_step));
}

// Times subject and baseline alternately per iteration; reports the ratio.
template <class Subject, class Baseline>
void RunAgainst(benchmark::State& state, const char* counter, Subject subject, Baseline baseline) {
  GraphicsEnv* env = GetGraphicsEnv();
  env->mmx_in_use = state.range(0) != 0;
  // Argument 2 on a processor without AVX2 leaves this false while mmx_in_use is true, so that run
  // measures the same form as argument 1.
  env->avx2_in_use = state.range(0) == 2 && env->avx2_detected;
  const bench::PairedSeconds t = bench::TimePaired(state, subject, baseline);
  // Baseline over subject: 6 ms for pixman against 3 ms for ours gives 2. A subject total of zero
  // reports 0 instead of dividing by it.
  state.counters[counter] = t.subject > 0 ? t.baseline / t.subject : 0;
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
  // The environment is shared by the whole process, so without this the plain form chosen by
  // argument 0 would stay selected after the benchmark ends.
  env->mmx_in_use = env->mmx_detected;
  env->avx2_in_use = env->avx2_detected;
}

struct Frames {
  std::unique_ptr<DibImage> src = MakeFrame(kWidth, kHeight, 1);
  // Alpha -1 keeps random alpha per pixel, whereas src is fully opaque and clear has alpha 0
  // throughout; the three BlendAlpha benchmarks without opacity differ only in which of these they
  // read.
  std::unique_ptr<DibImage> mixed = MakeFrame(kWidth, kHeight, 2, -1);
  std::unique_ptr<DibImage> clear = MakeFrame(kWidth, kHeight, 6, 0);
  std::unique_ptr<DibImage> dst = MakeFrame(kWidth, kHeight, 3);
  std::unique_ptr<DibImage> small = MakeFrame(kSmallWidth, kSmallHeight, 4);
  std::unique_ptr<DibImage> pixmanDst = MakeFrame(kWidth, kHeight, 5);
};

Frames& Shared() {
  static Frames frames;
  return frames;
}

// pixman composite of src (optionally through a solid mask) onto its own
// destination of the same size.
void PixmanComposite(pixman_op_t op, const DibImage& src, uint32_t maskAlpha) {
  Frames& f = Shared();
  pixman_image_t* s = PixmanView(src);
  pixman_image_t* d = PixmanView(*f.pixmanDst);
  pixman_image_t* m = nullptr;
  // 255 means full strength, so the mask is left out and pixman composites the source directly.
  if (maskAlpha != 255) {
    // Multiplying by 257 widens 8 bits to pixman's 16 bits exactly: 255 becomes 65535 and 128
    // becomes 32896 (0x8080).
    const pixman_color_t colour{0, 0, 0, uint16_t(maskAlpha * 257)};
    m = pixman_image_create_solid_fill(&colour);
  }
  pixman_image_composite32(op, s, m, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  if (m) pixman_image_unref(m);
  // The views are made and released on every call, so their small cost counts towards the
  // baseline's time.
  pixman_image_unref(s);
  pixman_image_unref(d);
}

// Callers that leave out DRAW_OPACITY pass 0 as the opacity.
void Blend(DrawFlags flags, uint32_t opacity, const DibImage& src) {
  DrawParams p;
  p.flags = flags;
  p.opacity = opacity;
  Shared().dst->Blt(nullptr, &src, nullptr, &p);
}

void BM_Copy(benchmark::State& state) {
  Frames& f = Shared();
  // The memcpy baseline has its own two buffers, equal in size to a frame, so it never touches the
  // DIB pixels.
  std::vector<uint8_t> a(size_t(kWidth) * kHeight * 4, 1), b(a.size());
  RunAgainst(
      state, "x_memcpy", [&] { f.dst->Blt(nullptr, f.src.get(), nullptr, nullptr); },
      [&] {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
      });
}

void BM_ColorFill(benchmark::State& state) {
  Frames& f = Shared();
  std::vector<uint8_t> a(size_t(kWidth) * kHeight * 4);
  DrawParams p;
  p.flags = DRAW_COLOR;
  p.color = 0xFF204060;
  RunAgainst(
      state, "x_memset", [&] { f.dst->Blt(nullptr, nullptr, nullptr, &p); },
      [&] {
        std::memset(a.data(), 0x5A, a.size());
        // Nothing reads the buffer afterwards; the clobber makes the compiler treat the memset as
        // observable and keep it.
        benchmark::ClobberMemory();
      });
}

void BM_BlendOpacity128(benchmark::State& state) {
  RunAgainst(
      state, "x_pixman_over", [] { Blend(DRAW_OPACITY, 128, *Shared().src); },
      [] { PixmanComposite(PIXMAN_OP_OVER, *Shared().src, 128); });
}

void BM_BlendAlphaMixed(benchmark::State& state) {
  RunAgainst(
      state, "x_pixman_over", [] { Blend(DRAW_SRCALPHA, 0, *Shared().mixed); },
      [] { PixmanComposite(PIXMAN_OP_OVER, *Shared().mixed, 255); });
}

void BM_BlendAlphaOpaque(benchmark::State& state) {
  RunAgainst(
      state, "x_pixman_over", [] { Blend(DRAW_SRCALPHA, 0, *Shared().src); },
      [] { PixmanComposite(PIXMAN_OP_OVER, *Shared().src, 255); });
}

void BM_BlendAlphaClear(benchmark::State& state) {
  RunAgainst(
      state, "x_pixman_over", [] { Blend(DRAW_SRCALPHA, 0, *Shared().clear); },
      [] { PixmanComposite(PIXMAN_OP_OVER, *Shared().clear, 255); });
}

void BM_BlendAlphaOpacity128(benchmark::State& state) {  // flags 0x810
  RunAgainst(
      state, "x_pixman_over", [] { Blend(DRAW_SRCALPHA | DRAW_OPACITY, 128, *Shared().mixed); },
      [] { PixmanComposite(PIXMAN_OP_OVER, *Shared().mixed, 128); });
}

// mode is a number ORed into the draw flags, and op must name the pixman operator for the same
// blend. Nothing checks that the two agree, so a new registration has to pair them correctly.
void BM_BlendMode(benchmark::State& state, uint32_t mode, pixman_op_t op, const char* counter) {
  RunAgainst(
      state, counter, [mode] { Blend(DRAW_SRCALPHA | mode, 0, *Shared().mixed); },
      [op] { PixmanComposite(op, *Shared().mixed, 255); });
}

// pixman scaling the 640 × 480 frame onto the 800 × 600 destination.
void PixmanScale(pixman_filter_t filter) {
  Frames& f = Shared();
  pixman_image_t* s = PixmanView(*f.small);
  pixman_image_t* d = PixmanView(*f.pixmanDst);
  pixman_transform_t t;
  // pixman's transform maps destination positions back to the source, so the factor is source size
  // over destination size: 640 / 800 and 480 / 600 are both 0.8, or 52428 in 16.16 fixed point.
  pixman_transform_init_scale(&t, pixman_double_to_fixed(double(kSmallWidth) / kWidth),
                              pixman_double_to_fixed(double(kSmallHeight) / kHeight));
  pixman_image_set_transform(s, &t);
  pixman_image_set_filter(s, filter, nullptr, 0);
  // The width and height here are the destination's; the SRC operator overwrites it without
  // blending.
  pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  pixman_image_unref(s);
  pixman_image_unref(d);
}

void BM_StretchNearest(benchmark::State& state) {
  // No rectangles are passed, so the stretch comes from the differing sizes of the two images.
  RunAgainst(
      state, "x_pixman_nearest", [] { Shared().dst->Blt(nullptr, Shared().small.get(), nullptr, nullptr); },
      [] { PixmanScale(PIXMAN_FILTER_NEAREST); });
}

void BM_StretchBilinear(benchmark::State& state) {
  DrawParams p;
  p.flags = DRAW_BILINEAR;
  RunAgainst(
      state, "x_pixman_bilinear", [&] { Shared().dst->Blt(nullptr, Shared().small.get(), nullptr, &p); },
      [] { PixmanScale(PIXMAN_FILTER_BILINEAR); });
}

// Each registration needs an argument, because RunAgainst reads state.range(0), and manual time,
// because the timing loop sets the iteration time itself.
#define FORMS ->Arg(2)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Copy) FORMS;
BENCHMARK(BM_ColorFill) FORMS;
BENCHMARK(BM_BlendOpacity128) FORMS;
BENCHMARK(BM_BlendAlphaMixed) FORMS;
BENCHMARK(BM_BlendAlphaOpaque) FORMS;
BENCHMARK(BM_BlendAlphaClear) FORMS;
BENCHMARK(BM_BlendAlphaOpacity128) FORMS;
BENCHMARK_CAPTURE(BM_BlendMode, Add, 1u, PIXMAN_OP_ADD, "x_pixman_add") FORMS;
BENCHMARK_CAPTURE(BM_BlendMode, Multiply, 3u, PIXMAN_OP_MULTIPLY, "x_pixman_multiply") FORMS;
BENCHMARK_CAPTURE(BM_BlendMode, Screen, 4u, PIXMAN_OP_SCREEN, "x_pixman_screen") FORMS;
BENCHMARK_CAPTURE(BM_BlendMode, Lighten, 5u, PIXMAN_OP_LIGHTEN, "x_pixman_lighten") FORMS;
BENCHMARK_CAPTURE(BM_BlendMode, Darken, 6u, PIXMAN_OP_DARKEN, "x_pixman_darken") FORMS;
BENCHMARK(BM_StretchNearest) FORMS;
BENCHMARK(BM_StretchBilinear) FORMS;

}  // namespace
