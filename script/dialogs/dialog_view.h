// A dialog run in passes of the modal loop: the view draws its model and
// names what the model is to do; that runs between passes, where it may open
// message boxes.
#pragma once
#include <functional>
#include <utility>

#include "platform/dialog_ui.h"
#include "script/dialogs/dialog_ids.h"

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

// A view of a model with Done() and Command(id): cancel is kIdCancel, and
// one model call a pass is kept for the runner.
template <typename Model>
class ModelView : public DialogView {
 public:
  explicit ModelView(Model& model) : model_(model) {}
  bool Done() const override { return model_.Done(); }
  void Cancel() override { model_.Command(kIdCancel); }

 protected:
  void Command(int id) {
    call_ = [this, id] { model_.Command(id); };
  }
  void Call(std::function<void()> call) { call_ = std::move(call); }
  // The call of this pass, for Draw to return.
  std::function<void()> TakeCall() { return std::exchange(call_, nullptr); }

  Model& model_;

 private:
  std::function<void()> call_;
};

void RunDialog(DialogView& view);
