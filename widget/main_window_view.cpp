// The main window's root view.
#include "widget/main_window_view.h"

#include "widget/view_messages.h"

// Joins the root container to its window root: messages go first to the shared container-view
// helper, then to TransformContainer if it declines.
MainWindowView::MainWindowView() { root_.SetOwnedByParent(false); }

MainWindowView::~MainWindowView() { DeleteChildViews(*this); }

int32_t MainWindowView::OnMessage(int32_t message, intptr_t a, intptr_t b) {
  int32_t result;
  if (HandleContainerViewMessage(*this, root_, message, a, result)) return result;
  return TransformContainer::OnMessage(message, a, b);
}
