// The baseline of the frame benchmarks: one memcpy of the 800 x 600 32-bit
// frame, timed in the same run, and the clock both are timed on.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/clock.h"

namespace bench {

inline constexpr size_t kFrameBytes = 800 * 600 * 4;

// Seconds on the performance counter (<chrono> does not build with the
// engine's execution charset).
inline double Now() { return static_cast<double>(plat::PerfCounter()) / static_cast<double>(plat::PerfFrequency()); }

// The best of 50 copies.
inline double SecondsPerFrameCopy() {
  static const double seconds = [] {
    std::vector<uint8_t> a(kFrameBytes, 1), b(kFrameBytes);
    double best = 1e9;
    for (int round = 0; round < 50; ++round) {
      double t0 = Now();
      std::memcpy(b.data(), a.data(), kFrameBytes);
      benchmark::DoNotOptimize(b.data());
      best = std::min(best, Now() - t0);
    }
    return best;
  }();
  return seconds;
}

// Reports "x_memcpy": seconds per frame over the frame copy.
inline void ReportRatio(benchmark::State& state, double seconds, int64_t frames) {
  state.counters["x_memcpy"] = seconds / static_cast<double>(frames) / SecondsPerFrameCopy();
}

}  // namespace bench
