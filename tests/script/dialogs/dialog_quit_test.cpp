// A quit signal while a dialog is open: the modal loop ends, the dialog
// finishes as cancelled, and the next frame quits in order.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "platform/headless/headless_window.h"
#include "platform/headless/scripted_dialogs.h"
#include "platform/quit_signal.h"
#include "script/dialogs/dialog_view.h"
#include "tests/support/shell_fixture.h"

namespace {

// A dialog that no control ever closes: only a cancel ends it.
class EndlessDialog : public DialogView {
 public:
  bool Done() const override { return cancelled; }
  std::function<void()> Draw(plat::DialogUi&) override {
    if (++passes == 3) raise(SIGTERM);
    return nullptr;
  }
  void Cancel() override { cancelled = true; }
  int passes = 0;
  bool cancelled = false;
};

TEST(DialogQuitDeathTest, SigtermCancelsAnOpenDialogAndThenQuits) {
  EXPECT_EXIT(
      {
        plat::HeadlessWindow window;
        plat::ScriptedDialogs controls;
        plat::InstallQuitSignals();
        EndlessDialog dialog;
        RunDialog(dialog);
        if (!dialog.cancelled || dialog.passes != 3) std::exit(4);
        PumpAndExitByTheQuitRecord();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
