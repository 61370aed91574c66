// The shell's roots of the widget and paint trees and their hooks.
#include "widget/tree_hooks.h"

#include <memory>

#include "app/frame_pump.h"
#include "platform/window_canvas.h"
#include "widget/act.h"
#include "widget/main_window_view.h"
#include "widget/matrix4.h"

namespace {
constexpr int kMatrixStackDepth = 128;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

std::unique_ptr<TransformContainer> g_root_view;
std::unique_ptr<MainWindowView> g_main_view;
}  // namespace

TransformContainer* RootView() { return g_root_view.get(); }
MainWindowView* MainView() { return g_main_view.get(); }

// Installing only stores the lambdas. No view is built and no canvas is read until the shell calls
// the matching hook. They capture nothing, because the two roots are namespace-scope variables.
void InstallTreeHooks(ShellHooks& hooks) {
  hooks.trees.InitMatrixStack = [] { InitMatrixStack(kMatrixStackDepth); };
  hooks.trees.FreeMatrixStack = [] { FreeMatrixStack(); };
  hooks.trees.InitActs = [] { InitActs(); };
  hooks.trees.ShutdownActs = [] { ShutdownActs(); };
  hooks.frame.RunActLevels = [](int32_t from, int32_t to) { RunActLevels(from, to); };
  hooks.trees.AttachQuitKeyTask = [] { AttachActToLevel(0, MakeACT(QuitKeyAct, 0)); };

  hooks.trees.CreateRootView = [] {
    // A second call would build the new root before the assignment deletes the old one.
    g_root_view = std::make_unique<TransformContainer>();
    g_root_view->SetPos(0.0f, 0.0f);
  };
  // reset() clears the pointer before it deletes the view, so RootView() already returns null
  // while the destructor runs.
  hooks.trees.DestroyRootView = [] { g_root_view.reset(); };
  hooks.frame.UpdateRootView = [] {
    // A frame that comes before creation or after destruction does nothing.
    if (g_root_view) g_root_view->Update();
  };

  hooks.trees.CreateMainWindowView = [] {
    g_main_view = std::make_unique<MainWindowView>();
    // The canvas is fetched when this hook runs, not at install time.
    g_main_view->GetWindowRoot().Attach(plat::MainCanvas());
    g_main_view->GetWindowRoot().SetBackgroundColor(kOpaqueBlack);
  };
  hooks.trees.DestroyMainWindowView = [] { g_main_view.reset(); };
  hooks.frame.PaintWindowRoot = [](bool full) {
    if (g_main_view) g_main_view->GetWindowRoot().Paint(nullptr, full);
  };
}
