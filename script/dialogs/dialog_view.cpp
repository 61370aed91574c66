// The pass loop of a dialog.
#include "script/dialogs/dialog_view.h"

#include "platform/modal_loop.h"

// Draws the view in modal passes until one returns a call, makes that call outside the modal loop,
// and repeats until the view is done.
void RunDialog(DialogView& view) {
  plat::DialogUi& ui = plat::Ui();
  while (!view.Done()) {
    std::function<void()> call;
    plat::RunModal([&] {
      call = view.Draw(ui);
      return !call;
    });
    if (call) {
      call();
    } else {
      view.Cancel();
    }
  }
  ui.Closed();
}
