// The root of the game's views: its paint side is the window root, so the
// views built under it reach the window.
#pragma once
#include "paint/window_root.h"
#include "widget/transform_container.h"

class MainWindowView : public TransformContainer {
 public:
  MainWindowView();
  // Destroys the child views first, then the window root.
  ~MainWindowView() override;

  int32_t OnMessage(int32_t message, intptr_t a, intptr_t b) override;

  WindowRoot& GetWindowRoot() { return root_; }

 private:
  WindowRoot root_;
};
