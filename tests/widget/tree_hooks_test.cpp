// The shell's hooks reach the task levels, the root view and the window root.
#include "widget/tree_hooks.h"

#include <gtest/gtest.h>

#include "platform/headless/captured_canvas.h"
#include "widget/act.h"
#include "widget/main_window_view.h"

namespace {

// The installed hooks are called in the order of a program run: set-up from the matrix stack to
// the main window view, one frame, then tear-down ending with the stack. The main canvas is set
// before the main window view is created, since the window root is expected to hold it by then.
TEST(TreeHooksTest, TheShellsHooksDriveTheTrees) {
  ShellHooks hooks;
  InstallTreeHooks(hooks);
  plat::CapturedCanvas canvas;
  plat::SetMainCanvas(&canvas);
  hooks.trees.InitMatrixStack();
  hooks.trees.InitActs();
  hooks.trees.CreateRootView();
  hooks.trees.CreateMainWindowView();
  ASSERT_NE(RootView(), nullptr);
  ASSERT_NE(MainView(), nullptr);
  EXPECT_EQ(MainView()->GetWindowRoot().Window(), &canvas);
  EXPECT_EQ(MainView()->GetWindowRoot().BackgroundColor(), 0xFF000000u);

  static int updates;
  updates = 0;
  AttachActToLevel(15, MakeACT([](ACT*, int32_t message, intptr_t, intptr_t) -> int32_t {
    // Counting one kind of message keeps the total at one per run, whatever else the task
    // receives.
    if (message == kActBeforeChildren) ++updates;
    return 0;
  }, 0));
  hooks.frame.RunActLevels(5, -1);
  EXPECT_EQ(updates, 1);
  hooks.frame.UpdateRootView();

  hooks.frame.PaintWindowRoot(true);
  EXPECT_EQ(canvas.Blits().size(), 150u);

  hooks.trees.DestroyMainWindowView();
  hooks.trees.ShutdownActs();
  hooks.trees.DestroyRootView();
  hooks.trees.FreeMatrixStack();
  EXPECT_EQ(MainView(), nullptr);
  EXPECT_EQ(RootView(), nullptr);
  hooks.frame.PaintWindowRoot(false);  // nothing left to paint: no effect
  // The canvas is a local, so the global pointer to it is cleared before it goes out of scope.
  plat::SetMainCanvas(nullptr);
}

}  // namespace
