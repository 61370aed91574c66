// The shell's headless test window with the task pool and the box font, for
// the text tests that pump frames.
#pragma once
#include "platform/headless/font_fake.h"
#include "tests/support/shell_fixture.h"
#include "widget/act.h"

class PumpedTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    InitActs();
  }
  void TearDown() override {
    ShutdownActs();
    ShellTest::TearDown();
  }

  plat::FakeFontBackend fake;
};
