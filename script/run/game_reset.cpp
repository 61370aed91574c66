// The game layer's globals as a fresh start has them.
#include "script/run/game_reset.h"

#include "script/screens/backlog_list.h"
#include "script/run/game_state.h"
#include "script/media/scene_record.h"
#include "script/media/sound_by_name.h"
#include "script/save/system_data.h"
#include "textscript/interpreter_reset.h"

// Gives each piece of run state the value its global starts with, so StartPage goes back to -1,
// the first statement, and not to 0. The running interpreter is only forgotten here, not deleted,
// because RunGame holds it on its stack.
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
