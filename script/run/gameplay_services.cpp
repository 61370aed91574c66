// The game-play services and the menu's notice.
#include "script/run/gameplay_services.h"

#include "app/shell_hooks.h"
#include "script/screens/backlog_view.h"
#include "script/screens/choice_command.h"
#include "script/run/ending_command.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_services.h"
#include "script/screens/notice_box.h"
#include "script/save/quick_save.h"
#include "script/save/save_slot.h"
#include "script/screens/select_screen.h"
#include "script/screens/yes_no_box.h"

// Replaces the default handlers with the real commands, boxes and save functions, so the message
// and run code can call them through Services() alone. It has to be done before a run, since an
// unfilled hook keeps its default, such as a YesNoBox that answers no.
void InstallGameplayServices(GameServices& services, ShellHooks& hooks) {
  services.commands.Sel = [](GameStatement& s) { return ChoiceCommand(s); };
  services.commands.Ssl = [](GameStatement& s) { return SelectScreenCommand(s); };
  services.commands.End = [](GameStatement& s) -> ScriptState* { EndingCommand(s); };
  services.page.BacklogView = BacklogView;
  // A quick save that could not be written is told, not passed over in silence.
  services.page.QuickSave = [] {
    const int32_t saved = QuickSave();
    // Only the failure is announced here; the notice of a successful save comes from
    // RunSideButton, which tests the returned value.
    if (!saved) NoticeBox("セーブできませんでした", 2000);
    return saved;
  };
  services.page.FindQuickSaveSlot = FindQuickSaveSlot;
  services.boxes.NoticeBox = NoticeBox;
  services.boxes.YesNoBox = YesNoBox;
  services.start.LoadSaveFile = LoadSaveFile;
  hooks.save_load.NoticeBox = NoticeBox;
}
