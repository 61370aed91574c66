// The real program on the SDL offscreen driver (Mesa's software renderer, as
// on a machine without a GPU driver), each state measured in a child process
// of its own: CPU time as a fraction of wall time over a fixed number of
// ticks, and the child's peak resident memory. States: a page wait with the
// message window hidden (nothing moves), a page wait with its blinking icon,
// and the opening cross-fade (every frame changes).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_main.h"
#include "app/shell_hooks.h"
#include "bench/frame_copy.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"
#include "program/program.h"
#include "script/state/game_state.h"

namespace fs = std::filesystem;

namespace {

enum class State { kStill, kBlinking, kCrossFade };

constexpr int kF12 = 0x58;
constexpr int kSettleTicks = 30;     // after the state is reached, before measuring
constexpr int kCrossFadeTicks = 90;  // the opening fade lasts 129 frames
constexpr int kWaitTicks = 300;
constexpr int kGiveUpTicks = 60 * 60;

struct Measure {
  double cpu_seconds = 0;
  double wall_seconds = 0;
  int ticks = 0;
  bool reached = false;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// In the child: the program in a fresh folder with the built archives, driven
// by pushed clicks past the logo and the title's new-game button into the
// first page. Frames are counted by the game's tasks.
Measure RunProgramIn(const fs::path& root, State state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
  for (const char* name : {"system.saf", "script.saf", "sound.saf"})
    fs::copy_file(fs::path(VESPRI_BINARY_DIR) / name, root / name);

  plat::sdl::SdlWindow window;
  plat::sdl::InstallSdlAudioOutput();
  InstallProgramHooks();
  Measure m;
  int frame = 0, reached_at = -1, last_click = 0;
  double cpu0 = 0, wall0 = 0;
  bool started = false, hidden = false, quitting = false;
  auto run_acts = Hooks().frame.RunActLevels;
  Hooks().frame.RunActLevels = [&](int32_t from, int32_t to) {
    run_acts(from, to);
    if (from != 0 || quitting) return;
    ++frame;
    const bool fading = (PendingPicture & PICTURE_COMPOSED) != 0;
    if (fading) started = true;
    if (!started && frame - last_click >= 30) {
      window.PushMouse(188, 368 + window.MenuBarHeight(), 0);  // skips the logo; "はじめから" on the title
      last_click = frame;
    }
    if (reached_at < 0) {
      bool reached = false;
      switch (state) {
        case State::kCrossFade: reached = fading; break;
        case State::kBlinking: reached = TextShown != 0; break;
        case State::kStill:
          if (TextShown != 0 && !hidden) {
            window.PushMouse(400, 300 + window.MenuBarHeight(), 1);  // hides the message window
            hidden = true;
            last_click = frame;
          }
          reached = hidden && frame - last_click > 2;
          break;
      }
      if (reached) reached_at = frame;
    }
    const int ticks = state == State::kCrossFade ? kCrossFadeTicks : kWaitTicks;
    if (reached_at >= 0 && frame == reached_at + (state == State::kCrossFade ? 5 : kSettleTicks)) {
      cpu0 = CpuSeconds();
      wall0 = bench::Now();
    } else if (reached_at >= 0 && frame == reached_at + (state == State::kCrossFade ? 5 : kSettleTicks) + ticks) {
      m.cpu_seconds = CpuSeconds() - cpu0;
      m.wall_seconds = bench::Now() - wall0;
      m.ticks = ticks;
      m.reached = state != State::kCrossFade || fading;
    }
    if (m.ticks > 0 || frame > kGiveUpTicks) {
      window.PushKeyboardCode(kF12, true);
      quitting = true;
    }
  };
  ShellMain({"vespri02trial"}, root.string() + "/");
  return m;
}

void BM_Program(benchmark::State& bench_state, State state) {
  for (const char* name : {"system.saf", "script.saf", "sound.saf"}) {
    if (!fs::exists(fs::path(VESPRI_BINARY_DIR) / name)) {
      bench_state.SkipWithError("the sample game's archives are not built");
      return;
    }
  }
  for (auto _ : bench_state) {
    const fs::path root = fs::temp_directory_path() / ("vespri-program-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
      bench_state.SkipWithError("no pipe");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_fds[0]);
      const Measure m = RunProgramIn(root, state);
      ssize_t written = write(pipe_fds[1], &m, sizeof m);
      _exit(written == sizeof m ? 0 : 1);
    }
    close(pipe_fds[1]);
    Measure m;
    const bool got = read(pipe_fds[0], &m, sizeof m) == sizeof m;
    close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    fs::remove_all(root);
    if (!got || !m.reached || m.wall_seconds <= 0) {
      bench_state.SkipWithError("the program did not reach the state");
      return;
    }
    bench_state.SetIterationTime(m.wall_seconds);
    bench_state.counters["cpu_of_wall"] = m.cpu_seconds / m.wall_seconds;
    bench_state.counters["ticks"] = m.ticks;
    bench_state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}
BENCHMARK_CAPTURE(BM_Program, page_wait_still, State::kStill)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Program, page_wait_blinking, State::kBlinking)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Program, cross_fade, State::kCrossFade)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
