// The check that every game service is filled.
#include "script/run/game_services.h"

#include "app/shell_hooks.h"

// A service added to GameServices fails this until it joins the list below.
static_assert(sizeof(GameServices) == 10 * sizeof(std::function<void()>), "every service is listed in UnfilledServices");

std::vector<const char*> UnfilledServices(const GameServices& s) {
  return UnfilledNames({{"Sel", bool(s.Sel)},
                        {"Ssl", bool(s.Ssl)},
                        {"End", bool(s.End)},
                        {"BacklogView", bool(s.BacklogView)},
                        {"QuickSave", bool(s.QuickSave)},
                        {"FindQuickSaveSlot", bool(s.FindQuickSaveSlot)},
                        {"NoticeBox", bool(s.NoticeBox)},
                        {"YesNoBox", bool(s.YesNoBox)},
                        {"TitleScreen", bool(s.TitleScreen)},
                        {"LoadSaveFile", bool(s.LoadSaveFile)}});
}
