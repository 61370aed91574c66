// The shell's headless window with the task pool, the box font, the widget
// and paint roots and a system picture, for the game screens that pump frames.
#pragma once
#include "platform/headless/font_fake.h"
#include "script/run/game_reset.h"
#include "tests/support/game_screen_roots.h"
#include "tests/support/shell_fixture.h"
#include "widget/main_window_view.h"

class GameScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetGameState();
    MakeGameScreenRoots();
  }
  void TearDown() override {
    FreeGameScreenRoots();
    ShellTest::TearDown();
  }

  // Views on the main window view.
  static int ViewCount() {
    int n = 0;
    for (Node* v = MainView()->FirstChild(); v; v = v->NextSibling()) ++n;
    return n;
  }
  // Moves the pointer there at frame and clicks the left button at the next two frames.
  void ClickAt(int frame, int x, int y) {
    window.CursorAt(frame, x, y);
    window.MouseButtonAt(frame + 1, 0, true);
    window.MouseButtonAt(frame + 2, 0, false);
  }

  plat::FakeFontBackend fake;
};
