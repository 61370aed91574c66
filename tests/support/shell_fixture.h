// A headless main window with the game's input set-up, shared by the shell tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/frame_pump.h"
#include "app/input.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "app/shell_reset.h"
#include "base/exception_handle.h"
#include "platform/headless/headless_window.h"
#include "tests/support/game_main_window.h"

// The shell and its settings as a fresh program has them, with no hooks.
inline void FreshShell() {
  Hooks() = ShellHooks{};
  ResetShellState();
  ResetSettings();
}

// For death tests: pumps one frame and exits 0 when it throws the orderly
// quit record (type 1, line 265, QuitFlag set), 2 for another record, 3 for none.
[[noreturn]] inline void PumpAndExitByTheQuitRecord() {
  try {
    PumpFrame();
  } catch (const ExceptionHandle& e) {
    std::exit(e.Type == 1 && e.Line == 265 && QuitFlag == 1 ? 0 : 2);
  }
  std::exit(3);
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshShell();
    InitGameInput();
    SetMousePos(100, 100);
    window.SetCursor(100, 100);
    OpenGameMainWindow(window, app, "test");
    window.SetFrameBudget(5000);
  }
  void TearDown() override {
    SetMainWindowObject(nullptr);
    Hooks() = ShellHooks{};
  }

  // Pumps n frames.
  void Pump(int n) {
    for (int i = 0; i < n; ++i) PumpFrame();
  }

  plat::HeadlessWindow window;
  MainApp app;
};
