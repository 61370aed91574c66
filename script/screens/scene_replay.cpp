// The scene replay: the unlocked scenes of the scenario run again.
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/menu_resource.h"
#include "base/exception_handle.h"
#include "script/media/sound_by_name.h"
#include "script/run/game_interpreter.h"
#include "script/screens/screen_views.h"
#include "script/screens/thumbnail_page.h"
#include "script/screens/title_extras.h"
#include "script/state/game_state.h"
#include "script/state/scene_record.h"
#include "textscript/script_error.h"
#include "textscript/script_var.h"

namespace {

// Shows a page of scene thumbnails and runs the chosen scene through the running interpreter, then
// comes back to the page. Each round of SceneReplay starts the music, gathers the unlock flags,
// waits for a choice and hides the page during the run. ReplayScene finds the label and starts the
// run at its page under a ReplayScope. A negative choice leaves, and a run result of 2 or more
// leaves as a load request.
constexpr Rect kLockedTile{0, 1232, 140, 1337};
constexpr const char* kSceneLabels[] = {"B010", "B040", "B02S", "B03S", "B050", "B060", "B070"};
// A scene's label, place and unlock flag share one index, so the tables must keep the same order;
// the assertion below checks only their lengths.
constexpr Point kScenePlaces[] = {{105, 205}, {255, 205}, {405, 205}, {555, 205}, {105, 320}, {255, 320}, {405, 320}};
static_assert(std::size(kSceneLabels) == std::size(kScenePlaces));

// The replay's menu and mode, given back however the run ends.
class ReplayScope {
 public:
  // The old text is fetched here, before the body renames the command, so that the destructor can
  // put it back.
  ReplayScope() : title_text_(MenuCommandText(kCmdTitle)) {
    EnableMenuCommand(kCmdTitle, true);
    EnableMenuCommand(kCmdLoad, true);
    SetMenuCommandText(kCmdTitle, kReplayMenuText);
    ReplayMode = 1;
  }
  ~ReplayScope() {
    ReplayMode = 0;
    SetMenuCommandText(kCmdTitle, title_text_);
  }
  ReplayScope(const ReplayScope&) = delete;
  ReplayScope& operator=(const ReplayScope&) = delete;

 private:
  std::string title_text_;
};

// Runs the scene from its label; the run's next start mode.
int32_t ReplayScene(GameInterpreter& game, const char* label) {
  const ScriptState* target = game.FindLabelOrRaise(label);
  if (!target) {
    // Built only for its message text, not thrown. The menu and the mode are still untouched here.
    const TextScript::ScriptError2 missing(0, kLabelNotFound, label);
    RaiseScriptError("Runtime", game.FileName().c_str(), 0, missing.Text);
  }
  ReplayScope scope;
  ClearSceneRecords();
  return game.Run(static_cast<int32_t>(target->Page));
}

}  // namespace

void SceneReplay() {
  // Both pictures are declared before the screen, which is given plain pointers to them, so they
  // outlive it.
  const std::unique_ptr<DibImage> page = ScreenPicture("title/s_p1");
  const std::unique_ptr<DibImage> sheet = ScreenPicture("title/s_thumb1");
  ThumbnailPage screen(kScenePlaces, kLockedTile, page.get());
  for (;;) {
    PlayBgm("BGM01");
    std::vector<bool> unlocked;
    for (const char* label : kSceneLabels) unlocked.push_back(RunningInterpreter && RunningInterpreter->IsSceneUnlocked(label));
    screen.SetPictures(page.get(), sheet.get(), std::move(unlocked));
    const int32_t chosen = screen.Choose();
    if (chosen < 0) return;
    screen.Show(false);
    if (ReplayScene(*RunningInterpreter, kSceneLabels[chosen]) >= 2) throw ScriptException{kRequestLoad};
    screen.Show(true);
  }
}
