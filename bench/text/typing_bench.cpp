// Typing message text with the installed Japanese face: a page of 92
// double-byte characters into the game's 736 x 140 area at size 32 in bold
// and shadow, with the glyph cache warm and cold, and one anti-aliased
// character. items/s are glyphs per second; x_memcpy is the time of one
// memcpy of the text area over the time of the work (above 1 is faster).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "dib/dib_image.h"
#include "dib/gdi_font.h"
#include "platform/font.h"
#include "platform/text_encoding.h"
#include "text/typewriter.h"

namespace {

constexpr int kWidth = 736, kHeight = 140, kSize = 32, kPitch = 35, kPageChars = 92;

// 92 double-byte codes from an ordinary passage, repeated as needed.
std::vector<uint32_t> PageCodes() {
  const std::string text = "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。"
                           "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。";
  std::vector<uint32_t> codes;
  for (size_t i = 0; codes.size() < kPageChars; i = (i + 2) % text.size())
    if (plat::IsCp932LeadByte(static_cast<unsigned char>(text[i])))
      codes.push_back(uint32_t(static_cast<unsigned char>(text[i])) << 8 | static_cast<unsigned char>(text[i + 1]));
  return codes;
}

struct Page {
  Page() : image(32), font("ＭＳ ゴシック", -kSize) {
    image.Create(kWidth, -kHeight);
    image.SetFont(&font);
    image.SetAntiAlias(true);
  }
  bool Ready() { return font.GetHandle(1) != nullptr; }
  void Type(const std::vector<uint32_t>& codes) {
    TypewriterState s;
    s.area = {0, 0, kWidth, kHeight};
    s.char_size = kSize;
    s.line_pitch = kPitch;
    s.style = kStyleBold | kStyleShadow;
    Rect dirty{};
    for (uint32_t code : codes) TypewriterPutChar(image, s, code, dirty);
    benchmark::DoNotOptimize(dirty);
  }

  DibImage image;
  GdiFont font;
};

// Times work after an untimed prepare, each iteration, against one memcpy of
// the text area.
template <class Prepare, class Work>
void RunAgainstMemcpy(benchmark::State& state, int64_t glyphs, Prepare prepare, Work work) {
  std::vector<uint8_t> from(size_t(kWidth) * kHeight * 4), to(from.size());
  const bench::PairedSeconds t = bench::TimePaired(state, prepare, work, [&] {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
  });
  state.counters["x_memcpy"] = t.subject > 0 ? t.baseline / t.subject : 0;
  state.SetItemsProcessed(int64_t(state.iterations()) * glyphs);
}

void BM_TypePageWarm(benchmark::State& state) {
  Page page;
  if (!page.Ready()) return state.SkipWithError("no Japanese font installed");
  const std::vector<uint32_t> codes = PageCodes();
  page.Type(codes);  // fills the glyph cache
  RunAgainstMemcpy(state, kPageChars, [] {}, [&] { page.Type(codes); });
}
BENCHMARK(BM_TypePageWarm)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TypePageCold(benchmark::State& state) {
  if (!Page().Ready()) return state.SkipWithError("no Japanese font installed");
  const std::vector<uint32_t> codes = PageCodes();
  std::unique_ptr<Page> page;
  RunAgainstMemcpy(
      state, kPageChars,
      [&] {
        page.reset();
        plat::Fonts().DropCaches();
        page = std::make_unique<Page>();
      },
      [&] { page->Type(codes); });  // opens the faces and renders every glyph
}
BENCHMARK(BM_TypePageCold)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AntiAliasedChar(benchmark::State& state) {
  Page page;
  if (!page.Ready()) return state.SkipWithError("no Japanese font installed");
  page.image.DrawTextColor(0, 0, nullptr, "猫", 0xFFFFFFFF);
  RunAgainstMemcpy(state, 1, [] {}, [&] { page.image.DrawTextColor(100, 50, nullptr, "猫", 0xFFFFFFFF); });
}
BENCHMARK(BM_AntiAliasedChar)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
