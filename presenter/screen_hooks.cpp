// The screen presenter's services in the shell's hooks.
#include "presenter/screen_hooks.h"

#include "app/shell_hooks.h"
#include "presenter/blit_tables.h"
#include "presenter/screen_presenter.h"
#include "presenter/surface_table.h"
#include "widget/tree_hooks.h"

namespace scr {
namespace {

// Fills the shell's screen hooks with functions that capture nothing and share one pointer to the
// draw screen. Creating it needs a root view and does nothing while a draw screen exists; the
// frame-skip hook does nothing without one.
constexpr int32_t kDrawScreenWidth = 800;
constexpr int32_t kDrawScreenHeight = 600;

Screen16* g_draw_screen = nullptr;

}  // namespace

Screen16* DrawScreen() { return g_draw_screen; }

void InstallScreenHooks(ShellHooks& hooks) {
  hooks.screen.InitBlitters = [](bool plain_routines) {
    InitBlitters();
    if (plain_routines) SetMmxInUse(0);
  };
  hooks.screen.ClearSurfaceTable = [] { ClearSurfaceTable(); };
  hooks.screen.RestoreLostSurfaces = [] { RestoreLostSurfaces(); };
  // The screen is a child of the root view until DestroyDrawScreen deletes it.
  hooks.screen.CreateDrawScreen = [] {
    TransformContainer* root = RootView();
    if (!root || g_draw_screen) return;
    g_draw_screen = new Screen16(nullptr, nullptr);
    // The canvas is made before the screen joins the root view, so it is already there when the
    // tree first paints.
    g_draw_screen->CreateCanvas(kDrawScreenWidth, kDrawScreenHeight);
    SelectScreenSpriteFrame(*g_draw_screen, 0);
    root->AddChild(g_draw_screen);
  };
  hooks.screen.DestroyDrawScreen = [] {
    if (g_draw_screen) g_draw_screen->Delete();
    // Clearing the pointer lets CreateDrawScreen run again and keeps the other hooks off the
    // deleted screen.
    g_draw_screen = nullptr;
  };
  hooks.screen.SetDrawScreenFrameSkip = [](int32_t countdown, int32_t reload) {
    if (g_draw_screen) g_draw_screen->SetFrameSkip(countdown, reload);
  };
}

}  // namespace scr
