// Compiling a 4 MiB scenario with every statement kind, against one pass that
// counts the lines of the same text (reported as the counter "ratio").
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "textscript/script_state_group.h"
#include "textscript/script_var.h"

namespace {

std::string Chunk(int i) {
  std::string n = std::to_string(i);
  std::string v = "V" + std::to_string(i % 50);
  return "//// chunk " + n + "\n.LAB L" + n + "\n.PST " + v + " = " + n + "\n.PST " + v + " + 1\n.PST " + v +
         " - 1\n.PJP " + v + " < 10 L" + n + "\n.PJP " + v + " = W L" + n + "\n.PJP V > 3 L" + n +
         "\n.GRP BG" + n + " BG2\n.GRP BLACK\n.CHR C" + n + "\n.CHL C" + n +
         "\n.LGR X\n.WAV BGM01\n.VOI V001\n@V002\n「テキスト" + n +
         "です。」\n　二行目。\n.SEL A" + n + " 「選択肢」\n.RMS 「r」\n.CLM 「c」\n.S1A SE1\n.S1B SE2\n.S1M\n"
         ".S2A SE3\n.S2B SE4\n.S2M\n.FLS 2\n.JMP L" + n + "\n.RJP L" + n + "\n.RJP L" + n + "\n.RJP L" + n +
         "\n.RSP V1\n.RST A\n.RSX B\n.SFS SCENE1\n.DGR D\n.DON F1\n.DOF\n.TOF\n.IVG 0\n.SSL S\n.END\n"
         ".END1 E\n.END2\n.SED\n＃ comment\n// comment\n\n";
}

const std::string& Scenario() {
  static const std::string text = [] {
    std::string s;
    for (int i = 0; s.size() < (4u << 20); ++i) s += Chunk(i);
    return s;
  }();
  return text;
}

// Lines as the lexer counts them: CR, LF and CR LF are one each. Kept out of
// line and aligned, so that its loop's placement, and with it its speed, does
// not shift with the code around it.
__attribute__((noinline, aligned(64))) size_t CountLines(std::string_view text) {
  size_t lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// <chrono> does not build with the CP932 execution charset, hence the clock.
double SecondsOf(auto&& work) {
  double start = Now();
  work();
  return Now() - start;
}

void BM_CompileScenario(benchmark::State& state) {
  const std::string& text = Scenario();
  double count_seconds = 1e9;
  for (int i = 0; i < 20; ++i) {
    count_seconds = std::min(count_seconds, SecondsOf([&] { benchmark::DoNotOptimize(CountLines(text)); }));
  }
  // Both sides are the fastest of their runs: the machine is shared, and a
  // mean would count the time other work took the processor.
  double compile_seconds = 1e9;
  for (auto _ : state) {
    LiveVariables.Clear();
    ScriptStateGroup group;
    compile_seconds = std::min(compile_seconds, SecondsOf([&] { group.Compile(text, "bench.txt"); }));
    benchmark::DoNotOptimize(group.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["compile_ms"] = compile_seconds * 1e3;
  state.counters["count_lines_ms"] = count_seconds * 1e3;
  state.counters["ratio"] = compile_seconds / count_seconds;
}
BENCHMARK(BM_CompileScenario)->Unit(benchmark::kMillisecond);

}  // namespace
