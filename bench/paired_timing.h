// Times a subject against a baseline in the same run: each iteration runs
// both back to back, and only the subject's time is the iteration's time.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/clock.h"

namespace bench {

inline double Seconds(uint64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(plat::PerfFrequency());
}

// Total seconds of each side over the run.
struct PairedSeconds {
  double subject = 0;
  double baseline = 0;
};

// Per iteration: prepare (untimed), subject, then baseline. The benchmark must
// use manual time.
template <class Prepare, class Subject, class Baseline>
PairedSeconds TimePaired(benchmark::State& state, Prepare prepare, Subject subject, Baseline baseline) {
  PairedSeconds total;
  for (auto _ : state) {
    prepare();
    const uint64_t t0 = plat::PerfCounter();
    subject();
    const uint64_t t1 = plat::PerfCounter();
    baseline();
    const uint64_t t2 = plat::PerfCounter();
    total.subject += Seconds(t1 - t0);
    total.baseline += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  return total;
}

template <class Subject, class Baseline>
PairedSeconds TimePaired(benchmark::State& state, Subject subject, Baseline baseline) {
  return TimePaired(state, [] {}, subject, baseline);
}

}  // namespace bench
