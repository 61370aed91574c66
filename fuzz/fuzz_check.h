// A fuzz target's invariant: a broken one names its line and aborts, which
// libFuzzer reports with the input.
#pragma once
#include <cstdio>
#include <cstdlib>

inline void Check(bool ok, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken at %s:%d\n", file, line);
  std::abort();
}
