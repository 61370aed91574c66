// A headless window with the game's input set-up, for the text tests that
// pump frames, and the box font.
#pragma once
#include <gtest/gtest.h>

#include "app/frame_pump.h"
#include "app/input.h"
#include "app/shell_hooks.h"
#include "platform/font_fake.h"
#include "platform/headless/headless_window.h"
#include "widget/act.h"

class PumpedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks() = ShellHooks{};
    QuitFlag = 0;
    ActiveFlag = 1;
    RequestWord = 0;
    SkipFrame = 1;
    FrameSkipCountdown = FrameSkipReload = 0;
    InputParams params;
    params.width = 800;
    params.height = 600;
    InitInput(params);
    ClearInput();
    SetMousePos(100, 100);
    window.SetCursor(100, 100);
    window.SetFrameBudget(5000);
    InitActs();
  }
  void TearDown() override {
    ShutdownActs();
    Hooks() = ShellHooks{};
  }

  plat::HeadlessWindow window{16};
  plat::FakeFontBackend fake;
};
