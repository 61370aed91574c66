// Monotonic clock over CLOCK_MONOTONIC.
#include "platform/clock.h"

#include <time.h>

namespace plat {
namespace {
// Serves CLOCK_MONOTONIC as milliseconds and as a nanosecond counter; an installed source replaces
// only the milliseconds, so PerfCounter keeps real time.
std::function<uint32_t()> g_source;

uint64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}
}  // namespace

uint32_t NowMs() {
  if (g_source) return g_source();
  // The cast keeps the low 32 bits, which wrap after about 49.7 days.
  return static_cast<uint32_t>(MonotonicNs() / 1000000ull);
}

uint64_t PerfCounter() { return MonotonicNs(); }
uint64_t PerfFrequency() { return 1000000000ull; }

void SetClockSource(std::function<uint32_t()> source) { g_source = std::move(source); }

}  // namespace plat
