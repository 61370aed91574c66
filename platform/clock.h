// Monotonic time. The headless backend replaces the source with a virtual
// clock that advances a fixed step per frame.
#pragma once
#include <cstdint>
#include <functional>

namespace plat {

// Milliseconds since an arbitrary start; wraps at 2^32 like a tick count.
uint32_t NowMs();

// High-resolution counter and its ticks per second.
uint64_t PerfCounter();
uint64_t PerfFrequency();

// Replaces the millisecond source (tests); an empty function restores the real clock.
void SetClockSource(std::function<uint32_t()> source);

}  // namespace plat
