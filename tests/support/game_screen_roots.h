// The roots the game draws into, as the program makes them: the tree hooks,
// the matrix stack, the task pool, the root and main window views and a
// system picture of one colour.
#pragma once
#include <cstdint>
#include <memory>

#include "app/shell_hooks.h"
#include "dib/dib_image.h"
#include "script/media/system_image.h"
#include "widget/tree_hooks.h"

// Makes them on a shell whose main window is open, the system picture grey
// unless system_argb (0xAARRGGBB) says otherwise.
inline void MakeGameScreenRoots(uint32_t system_argb = 0xFF808080u) {
  InstallTreeHooks(Hooks());
  Hooks().trees.InitMatrixStack();
  Hooks().trees.InitActs();
  Hooks().trees.CreateRootView();
  Hooks().trees.CreateMainWindowView();
  auto system = std::make_unique<DibImage>(32);
  system->Create(800, 808);
  system->Fill(nullptr, system_argb);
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
