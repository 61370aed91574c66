// Costs of the running game, headless, each reported as a ratio ("x_memcpy")
// to one memcpy of the 800 x 600 frame measured in the same run: from the
// start of a run to its first page fully typed (skip key held), and one
// frame of a page wait; and the peak memory of the sample game played from
// its start to an ending.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/frame_pump.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "archive/archive.h"
#include "bench/frame_copy.h"
#include "platform/headless/font_fake.h"
#include "platform/headless/headless_window.h"
#include "script/media/system_image.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_services.h"
#include "script/run/gameplay_services.h"
#include "script/run/run_game.h"
#include "script/save/system_data.h"
#include "script/state/game_state.h"
#include "tests/support/game_main_window.h"
#include "tests/support/game_screen_roots.h"
#include "tools/fixtures/picwrite.h"

namespace {

using bench::Now;
using bench::ReportRatio;

// The shell's window, input and roots as the program makes them (a white
// system picture) and a script archive folder with one background.
struct HeadlessGame {
  HeadlessGame() {
    char templ[] = "/tmp/script_bench_XXXXXX";
    folder = mkdtemp(templ);
    picwrite::PngSpec spec;
    spec.width = 800;
    spec.height = 600;
    spec.color_type = 2;
    std::vector<uint8_t> png = picwrite::WritePng(spec, std::vector<uint8_t>(800 * 600 * 3, 0x60));
    std::ofstream(folder + "/B010000.png", std::ios::binary).write(reinterpret_cast<char*>(png.data()), png.size());
    archive = OpenArchiveFolder(folder.c_str());
    ScriptArchive = archive;
    InitGameInput();
    OpenGameMainWindow(window, app, "bench");
    window.SetFrameBudget(1 << 30);
    MakeGameScreenRoots(0xFFFFFFFFu);
    CurrentSettings = DefaultSettings();
    CurrentSettings.DisplaySpeed = 1;
    MessageWaitPercent = 0;
  }
  ~HeadlessGame() {
    FreeGameScreenRoots();
    SetMainWindowObject(nullptr);
    ScriptArchive = nullptr;
    CloseArchive(archive);
    std::filesystem::remove_all(folder);
  }

  std::string folder;
  Archive* archive = nullptr;
  plat::HeadlessWindow window;
  plat::FakeFontBackend fonts;
  MainApp app;
};

constexpr char kFirstPage[] =
    ".GRP B010000\n"
    "　潮の匂いと、遠い波の音。坂の上には古い観測所がある。\n"
    "　僕は今日もこの坂を登る。扉の鍵はいつも開いている。\n"
    "　誰が開けているのかは、まだ知らない。\n";

void BM_StartToFirstPageTyped(benchmark::State& state) {
  HeadlessGame game;
  game.window.SetKey(0x2A, true);  // a held Shift skips the typing waits
  double total = 0;
  for (auto _ : state) {
    double t0 = Now();
    GameInterpreter interpreter;
    interpreter.Compile(kFirstPage, "bench.txt");
    interpreter.Run(-1);
    total += Now() - t0;
  }
  ReportRatio(state, total, state.iterations());
}
BENCHMARK(BM_StartToFirstPageTyped)->Unit(benchmark::kMillisecond);

void BM_PageWaitFrame(benchmark::State& state) {
  HeadlessGame game;
  constexpr int kFrames = 600;
  double total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    GameInterpreter interpreter;
    interpreter.Compile("　待つ。\n\n", "bench.txt");
    double started = 0;
    int first = 0;
    // The wait starts a few frames in; time a fixed run of its frames.
    game.window.At(game.window.Frame() + 10, [&](plat::HeadlessWindow& w) {
      started = Now();
      first = w.Frame();
    });
    game.window.At(game.window.Frame() + 10 + kFrames, [&](plat::HeadlessWindow& w) {
      total += Now() - started;
      frames += w.Frame() - first;
      w.SetMouseButton(0, true);
    });
    game.window.At(game.window.Frame() + 14 + kFrames, [](plat::HeadlessWindow& w) { w.SetMouseButton(0, false); });
    interpreter.Run(-1);
  }
  ReportRatio(state, total, frames);
}
BENCHMARK(BM_PageWaitFrame)->Unit(benchmark::kMillisecond)->Iterations(3);


// The built sample game, new game to its first ending, with Shift held and
// a click every few frames alternating between the first choice row and the
// second option of the selection screen.
void BM_SampleGamePeakMemory(benchmark::State& state) {
  HeadlessGame game;
  const std::string built = VESPRI_BINARY_DIR;
  SystemArchive = OpenArchive5((built + "/system.saf").c_str());
  ScriptArchive = OpenArchive5((built + "/script.saf").c_str());
  if (!SystemArchive || !ScriptArchive) {
    state.SkipWithError("the sample game's archives are not built");
    return;
  }
  BaseFolder = game.folder + "/";
  ShellHooks hooks;
  InstallGameHooks(hooks);
  InstallGameplayServices(Services(), hooks);
  LoadSystemImage();
  ResetSystemData();
  game.window.SetKey(0x2A, true);
  int32_t result = -1;
  for (auto _ : state) {
    const int first = game.window.Frame();
    for (int f = 10; f < 40000; f += 12) {
      const bool choice_row = (f / 12) % 2 == 0;
      game.window.At(first + f, [choice_row](plat::HeadlessWindow& w) {
        w.SetCursor(choice_row ? 400 : 300, choice_row ? 160 : 350);
        w.SetMouseButton(0, true);
      });
      game.window.At(first + f + 2, [](plat::HeadlessWindow& w) { w.SetMouseButton(0, false); });
    }
    result = RunGame("_start.txt", 0);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["back_to_title"] = result == 1;
  Services() = GameServices{};
  SetSystemImage(nullptr);
  CloseArchive(ScriptArchive);
  CloseArchive(SystemArchive);
  SystemArchive = nullptr;
  BaseFolder.clear();
}
BENCHMARK(BM_SampleGamePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
