// Quit-signal handlers over an async-signal-safe flag.
#include "platform/quit_signal.h"

#include <csignal>

namespace plat {
namespace {
// The handler only sets this flag, which ordinary code polls through QuitSignalled; volatile
// sig_atomic_t is a type that a handler may write.
volatile std::sig_atomic_t g_signalled = 0;

void OnQuitSignal(int) { g_signalled = 1; }
}  // namespace

void InstallQuitSignals() {
  // Zeroed flags leave SA_RESTART off.
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool QuitSignalled() { return g_signalled != 0; }

}  // namespace plat
