// The game layer's globals as a fresh start has them.
#include "script/run/game_reset.h"

#include "script/media/sound_by_name.h"
#include "script/save/system_data.h"
#include "script/state/backlog_list.h"
#include "script/state/game_state.h"
#include "script/state/scene_record.h"
#include "textscript/interpreter_reset.h"

// Returns the game layer's shared globals to their start values, after the interpreter's and the
// system data's own resets. It only rewrites state: the sound records are blanked, but no stream
// is stopped here.
void ResetGameState() {
  ResetInterpreterState();
  ResetSystemData();
  SeenCgList.clear();
  BacklogList.Clear();
  ClearSceneRecords();
  for (SoundChannelRecordEntry& record : SoundChannelRecord) record = SoundChannelRecordEntry{};
  SkipMode = AutoMode = TextShown = 0;
  PendingPicture = 0;
  RunningInterpreter = nullptr;
  StartPage = -1;
  SkipPrologue = 0;
  PendingLoadSlot = 0;
  SettingsChanged = 0;
}
