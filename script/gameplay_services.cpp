// The game-play services and the menu's notice.
#include "script/gameplay_services.h"

#include "app/shell_hooks.h"
#include "script/backlog_view.h"
#include "script/choice_command.h"
#include "script/ending_command.h"
#include "script/game_interpreter.h"
#include "script/game_services.h"
#include "script/notice_box.h"
#include "script/quick_save.h"
#include "script/save_slot.h"
#include "script/select_screen.h"
#include "script/yes_no_box.h"

void InstallGameplayServices(GameServices& services, ShellHooks& hooks) {
  services.Sel = [](GameStatement& s) { return ChoiceCommand(s); };
  services.Ssl = [](GameStatement& s) { return SelectScreenCommand(s); };
  services.End = [](GameStatement& s) -> ScriptState* { EndingCommand(s); };
  services.BacklogView = BacklogView;
  // A quick save that could not be written is told, not passed over in silence.
  services.QuickSave = [] {
    const int32_t saved = QuickSave();
    if (!saved) NoticeBox("セーブできませんでした", 2000);
    return saved;
  };
  services.FindQuickSaveSlot = FindQuickSaveSlot;
  services.NoticeBox = NoticeBox;
  services.YesNoBox = YesNoBox;
  services.LoadSaveFile = LoadSaveFile;
  hooks.NoticeBox = NoticeBox;
}
