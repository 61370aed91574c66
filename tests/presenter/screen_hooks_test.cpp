// The draw screen and surface services as the shell's start-up uses them.
#include <gtest/gtest.h>

#include "app/shell_hooks.h"
#include "presenter/render_bitmap.h"
#include "presenter/screen_hooks.h"
#include "presenter/screen_presenter.h"
#include "presenter/surface_table.h"
#include "widget/transform_container.h"
#include "widget/tree_hooks.h"

namespace scr {
namespace {

TEST(ScreenHooks, StartUpMakesTheDrawScreenUnderTheRootView) {
  ShellHooks hooks;
  InstallTreeHooks(hooks);
  InstallScreenHooks(hooks);
  // The order matters: the draw screen becomes a child of the root view, so that view has to exist
  // first. The teardown at the end runs in reverse.
  hooks.trees.InitMatrixStack();
  hooks.screen.InitBlitters(false);
  hooks.trees.CreateRootView();
  hooks.screen.CreateDrawScreen();
  Screen16* screen = DrawScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Parent(), RootView());
  ASSERT_NE(screen->Canvas(), nullptr);
  EXPECT_EQ(screen->Canvas()->Depth(), 16);
  EXPECT_EQ(screen->ViewRect(), (Rect{0, 0, 800, 600}));
  EXPECT_EQ(screen->CursorSprite(), nullptr);
  // The screen was made without a cursor sprite, so the system's own pointer stays in use.
  EXPECT_TRUE(ScreenKeepsSystemCursor());
  hooks.screen.SetDrawScreenFrameSkip(3, 3);
  EXPECT_EQ(screen->Countdown(), 3);
  EXPECT_EQ(screen->Reload(), 3);
  hooks.screen.DestroyDrawScreen();
  EXPECT_EQ(DrawScreen(), nullptr);
  // The destroyed screen must also unlink itself, or the root view would keep a pointer to a
  // deleted child.
  EXPECT_EQ(RootView()->FirstChild(), nullptr);
  hooks.trees.DestroyRootView();
  hooks.trees.FreeMatrixStack();
}

TEST(ScreenHooks, SurfaceTableIsClearedAndRestoredThroughTheHooks) {
  ShellHooks hooks;
  InstallScreenHooks(hooks);
  plat::SurfaceDevice device(32);
  SurfaceTable[3].kind = kSurfaceNone;
  SurfaceTable[3].surface = device.CreateSurface(2, 2, 0);
  hooks.screen.ClearSurfaceTable();
  EXPECT_EQ(SurfaceTable[3].kind, kSurfaceFree);
  // Clearing drops the surface as well as marking the record free.
  EXPECT_EQ(SurfaceTable[3].surface, nullptr);

  const uint8_t dib[40 + 8] = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};  // 2 x 1, 24 bits
  SurfaceRecord& record = SurfaceTable[5];
  record.kind = kSurfaceDib;
  record.header = dib;
  record.header_size = sizeof dib;
  record.device = &device;
  // The first restore creates the surface from the DIB in memory. The hook below then has to
  // rebuild it from the same record after it is marked lost.
  ASSERT_NE(surface_restore(record), nullptr);
  record.surface->MarkLost();
  hooks.screen.RestoreLostSurfaces();
  EXPECT_FALSE(record.surface->IsLost());
  // The table outlives this test while dib and device are locals, so slot 5 is cleared before they
  // go.
  hooks.screen.ClearSurfaceTable();
}

}  // namespace
}  // namespace scr
