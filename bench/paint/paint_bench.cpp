// Repaint costs of the paint tree through the window root, each reported as a
// ratio ("x_memcpy") to one memcpy of the 800 x 600 frame measured in the same
// run: on the headless canvas, and on the SDL canvas with its upload to the
// window's streaming texture under the offscreen video driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL.h>
#include <stdlib.h>

#include "bench/frame_copy.h"
#include "platform/headless/captured_canvas.h"
#include "platform/sdl/sdl_canvas.h"
#include "widget/canvas_view.h"
#include "widget/image_view.h"
#include "widget/main_window_view.h"
#include "widget/node_view.h"

namespace {

using bench::kFrameBytes;
using bench::Now;
using bench::ReportRatio;

// A picture of one colour; with partial alpha at its border when asked.
std::unique_ptr<DibImage> Picture(int w, int h, uint32_t color, bool soft_edge) {
  auto image = std::make_unique<DibImage>(32);
  image->Create(w, h);
  image->Fill(nullptr, color);
  if (soft_edge) {
    Rect inner{4, 4, w - 4, h - 4};
    image->Fill(nullptr, color & 0x80FFFFFF);
    image->Fill(&inner, color);
  }
  return image;
}

// A renderer and a streaming texture as the SDL window makes them, on the
// offscreen driver; null members when video cannot start.
struct OffscreenTexture {
  OffscreenTexture() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, plat::kClientWidth, plat::kClientHeight, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) {
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  plat::kClientWidth, plat::kClientHeight);
    }
  }
  ~OffscreenTexture() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

// The tree of a game screen: an 800 x 600 background, 24 layers of which 4
// hold character pictures, and a message window with its half-transparent
// background and a text canvas.
struct GameScreen {
  explicit GameScreen(plat::WindowCanvas* target = nullptr) {
    main.GetWindowRoot().Attach(target ? target : &canvas);
    main.GetWindowRoot().SetBackgroundColor(0xFF000000);
    background = Picture(800, 600, 0xFF406080, false);
    character = Picture(320, 560, 0xFFC08060, true);
    auto* bg = new ImageView(background.get(), nullptr);
    main.AddChild(bg);
    for (int layer = 0; layer < 24; ++layer) {
      auto* group = new NodeView;
      main.AddChild(group);
      if (layer % 6 == 0) {
        auto* view = new ImageView(character.get(), nullptr);
        DrawParams alpha;
        alpha.flags = DRAW_SRCALPHA;
        view->GetImageNode().SetDrawParams(&alpha, false);
        view->SetPos(static_cast<float>(40 + layer * 20), 40);
        group->AddChild(view);
      }
    }
    auto* window = new NodeView;
    main.AddChild(window);
    window->SetPos(0, 400);
    auto* back = new CanvasView(800, 200);
    back->Canvas().Fill(nullptr, 0xFF000000);
    DrawParams half;
    half.flags = DRAW_SRCALPHA | DRAW_OPACITY;
    half.opacity = 128;
    back->GetCanvasNode().SetDrawParams(&half, false);
    window->AddChild(back);
    text = new CanvasView(736, 140);
    text->Canvas().Fill(nullptr, 0);
    Rect glyphs{0, 0, 736, 32};
    text->Canvas().Fill(&glyphs, 0xFFFFFFFF);
    DrawParams alpha;
    alpha.flags = DRAW_SRCALPHA;
    text->GetCanvasNode().SetDrawParams(&alpha, false);
    text->SetPos(24, 40);
    window->AddChild(text);
    main.GetWindowRoot().Paint(nullptr, true);
  }
  plat::CapturedCanvas canvas;
  std::unique_ptr<DibImage> background, character;
  MainWindowView main;
  CanvasView* text = nullptr;
};

// One repaint, timed; the canvas forgets its blits.
double TimedPaint(GameScreen& screen, bool full) {
  double t0 = Now();
  screen.main.GetWindowRoot().Paint(nullptr, full);
  double seconds = Now() - t0;
  screen.canvas.ClearBlits();
  return seconds;
}

void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<uint8_t> a(kFrameBytes, 1), b(kFrameBytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), kFrameBytes);
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["x_memcpy"] = 1.0;
}
BENCHMARK(BM_FrameMemcpy);

void BM_FullRepaint(benchmark::State& state) {
  GameScreen screen;
  double seconds = 0;
  for (auto _ : state) seconds += TimedPaint(screen, true);
  ReportRatio(state, seconds, state.iterations());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_OneTileChange(benchmark::State& state) {
  GameScreen screen;
  Rect changed{64, 48, 96, 80};  // 32 x 32 in the text canvas
  double seconds = 0;
  for (auto _ : state) {
    screen.text->GetCanvasNode().Invalidate(&changed);
    seconds += TimedPaint(screen, false);
  }
  ReportRatio(state, seconds, state.iterations());
}
BENCHMARK(BM_OneTileChange)->Unit(benchmark::kMicrosecond);

// The same repaints on the SDL canvas, each with its upload.
void SdlRepaint(benchmark::State& state, bool full) {
  OffscreenTexture sdl;
  if (!sdl.texture) {
    state.SkipWithError("no SDL video");
    return;
  }
  plat::sdl::SdlCanvas canvas;
  GameScreen screen(&canvas);
  Rect changed{64, 48, 96, 80};
  double seconds = 0;
  for (auto _ : state) {
    if (!full) screen.text->GetCanvasNode().Invalidate(&changed);
    double t0 = Now();
    screen.main.GetWindowRoot().Paint(nullptr, full);
    canvas.Upload(sdl.texture);
    seconds += Now() - t0;
  }
  ReportRatio(state, seconds, state.iterations());
}

void BM_FullRepaintSdl(benchmark::State& state) { SdlRepaint(state, true); }
BENCHMARK(BM_FullRepaintSdl)->Unit(benchmark::kMillisecond);

void BM_OneTileChangeSdl(benchmark::State& state) { SdlRepaint(state, false); }
BENCHMARK(BM_OneTileChangeSdl)->Unit(benchmark::kMicrosecond);

void BM_MovingSprites(benchmark::State& state) {
  GameScreen screen;
  auto sprite = Picture(64, 64, 0xFF20E040, true);
  auto* layer = new NodeView;
  screen.main.AddChild(layer);
  std::vector<ImageView*> sprites;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* view = new ImageView(sprite.get(), nullptr);
    DrawParams alpha;
    alpha.flags = DRAW_SRCALPHA;
    view->GetImageNode().SetDrawParams(&alpha, false);
    layer->AddChild(view);
    sprites.push_back(view);
  }
  screen.main.GetWindowRoot().Paint(nullptr, true);
  int frame = 0;
  double seconds = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < n; ++i) {
      // Spread over the screen, each drifting one pixel a frame.
      int x = (i * 97 + frame) % 736, y = (i * 61) % 536;
      sprites[i]->SetPos(static_cast<float>(x), static_cast<float>(y));
    }
    seconds += TimedPaint(screen, false);
  }
  ReportRatio(state, seconds, state.iterations());
  state.counters["x_memcpy_per_sprite"] = state.counters["x_memcpy"] / n;
}
BENCHMARK(BM_MovingSprites)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
