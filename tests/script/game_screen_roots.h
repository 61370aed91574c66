// The roots the game screens draw into: the tree hooks, the matrix stack, the
// task pool, the root and main window views and a grey system picture.
#pragma once
#include <memory>

#include "app/shell_hooks.h"
#include "dib/dib_image.h"
#include "script/media/system_image.h"
#include "widget/tree_hooks.h"

// Makes them on a shell whose main window is open.
inline void MakeGameScreenRoots() {
  InstallTreeHooks(Hooks());
  Hooks().trees.InitMatrixStack();
  Hooks().trees.InitActs();
  Hooks().trees.CreateRootView();
  Hooks().trees.CreateMainWindowView();
  auto system = std::make_unique<DibImage>(32);
  system->Create(800, 808);
  system->Fill(nullptr, 0xFF808080u);
  SetSystemImage(std::move(system));
}

// Takes them down in the reverse order.
inline void FreeGameScreenRoots() {
  SetSystemImage(nullptr);
  Hooks().trees.DestroyMainWindowView();
  Hooks().trees.ShutdownActs();
  Hooks().trees.DestroyRootView();
  Hooks().trees.FreeMatrixStack();
}
