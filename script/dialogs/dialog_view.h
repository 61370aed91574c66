// A dialog run in passes of the modal loop: the view draws its model and
// names what the model is to do; that runs between passes, where it may open
// message boxes.
#pragma once
#include <functional>

#include "platform/dialog_ui.h"

class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual bool Done() const = 0;
  // Draws one pass; returns the model call a control asked for, or empty.
  virtual std::function<void()> Draw(plat::DialogUi& ui) = 0;
  // What Esc and the close box do; also used when the loop ends on its own
  // (no window, a quit), so that the dialog always finishes.
  virtual void Cancel() = 0;
};

void RunDialog(DialogView& view);
